#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Messages from the native SDK to scene objects, addressed by object name and
// method ("ReceiveMessage"). The SDK may post from any thread; the game
// delivers on the main thread between frames, so a handler never runs inside
// an SDK call and never races the frame.
class SdkMessageQueue {
public:
    using Handler = std::function<void(const std::string& text)>;

    struct Message {
        std::string object;
        std::string method;
        std::string text;
    };

    // The process-wide queue the SDK posts into.
    static SdkMessageQueue& main();

    // Thread-safe.
    void post(std::string object, std::string method, std::string text);
    std::size_t pending() const;

    // Main thread. A second handler for the same object and method replaces the first.
    void setReceiver(std::string object, std::string method, Handler handler);
    void removeReceiver(std::string_view object, std::string_view method);

    // Hands every message posted so far to its receiver; messages posted while
    // delivering wait for the next call. A message nobody receives is logged and dropped.
    void deliver();
    // Drops everything queued (a restart of the game).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    std::map<std::pair<std::string, std::string>, Handler, std::less<>> receivers_;
};
