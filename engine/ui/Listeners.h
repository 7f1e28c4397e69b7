#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A widget's list of callbacks (click, value changed). Listeners may add or
// remove listeners while being called; changes apply from the next call.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }

    void invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

} // namespace engine
