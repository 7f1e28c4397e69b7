#pragma once
#include <functional>
#include <utility>
#include <vector>

// A notification with many listeners, called in the order they were added.
// A raise works on a snapshot, so listeners may add or remove themselves
// (or others) while it runs.
template <class... Args>
class Multicast {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = int;

    Handle add(Listener listener) {
        listeners_.emplace_back(++lastHandle_, std::move(listener));
        return lastHandle_;
    }
    void remove(Handle handle) {
        std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
    }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [handle, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<Handle, Listener>> listeners_;
    Handle lastHandle_ = 0;
};
