/*
 * Passes text messages from whichever thread posts them to handlers found by object and method
 * name. The mutex guards just the message list; the receiver map has no lock, so registering,
 * removing and delivering must stay on one thread.
 */
#include "platform/SdkMessageQueue.h"

#include "engine/log/Log.h"

SdkMessageQueue& SdkMessageQueue::main() {
    static SdkMessageQueue queue;
    return queue;
}

void SdkMessageQueue::post(std::string object, std::string method, std::string text) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(object), std::move(method), std::move(text)});
}

std::size_t SdkMessageQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void SdkMessageQueue::setReceiver(std::string object, std::string method, Handler handler) {
    receivers_[{std::move(object), std::move(method)}] = std::move(handler);
}

void SdkMessageQueue::removeReceiver(std::string_view object, std::string_view method) {
    receivers_.erase(std::pair<std::string, std::string>(object, method));
}

void SdkMessageQueue::deliver() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets a handler call post() without deadlocking on the mutex, which
        // is not recursive.
        batch.swap(queue_);
    }
    for (const Message& m : batch) {
        // Looked up afresh for each message, so a handler that removes a receiver affects the rest
        // of this batch too.
        const auto it = receivers_.find(std::pair(m.object, m.method));
        if (it == receivers_.end() || !it->second) {
            engine::Log::warn("sdk: no receiver " + engine::Log::quote(m.object + "." + m.method) + "; dropped " + engine::Log::quote(m.text));
            continue;
        }
        // Copy: the handler may replace or remove itself.
        const Handler handler = it->second;
        handler(m.text);
    }
}

// Leaves the receivers registered, and does not reach a batch that deliver() has already swapped
// out.
void SdkMessageQueue::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}
