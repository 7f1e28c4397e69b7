#pragma once

// Whether the clients that talk to servers from a thread of their own (ad
// control, the analytics collector) can run. The browser build has no
// threads (they would need cross-origin isolation from every host), so there
// they stay off, with a log line, instead of failing to start a thread.
#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif
