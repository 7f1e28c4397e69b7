/*
 * Filters lines by level and hands them to one sink, or to standard error when none is set. The
 * level, the sink and the writing share one mutex, so lines from several threads do not
 * interleave.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    Log::Level minLevel = Log::Level::Info;
    Log::Sink sink;
};
// Built on first use, so logging works even from the constructors of other statics.
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

const char* Log::levelName(Level level) {
    switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

void Log::write(Level level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex); // the ad-control worker thread logs too
    if (level < s.minLevel) return;
    if (s.sink) {
        // The sink runs with the mutex held, and that mutex is not recursive: a sink must not log
        // or call the setters.
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

// With maxBytes 4, "abcé" is 5 bytes and byte 4 is the second half of é, so the cut moves back to
// 3 and the result is "abc"... (5 bytes).
std::string Log::quote(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return "\"" + std::string(text) + "\"";
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // a continuation byte
    return "\"" + std::string(text.substr(0, cut)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

void Log::setMinLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().minLevel = level;
}

Log::Level Log::minLevel() {
    std::lock_guard lock(state().mutex);
    return state().minLevel;
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    std::swap(state().sink, sink);
    return sink;
}

} // namespace engine
