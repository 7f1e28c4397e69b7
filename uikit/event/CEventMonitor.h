#pragma once
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "uikit/event/ListenerDel.h"

namespace CommonWorkFlow {

// A string-keyed publish/subscribe table, one per message type T, shared by
// every bus built on it. Every operation is static. Misses (an unknown key, a
// duplicate, an absent listener) are silent: a bus is fire-and-forget.
template <class T>
class CEventMonitor {
public:
    using Chain = std::vector<ListenerDel<T>>;

    // Both publish forms call the key's listeners once each, in the order they were added.
    static void DisPatchEvent(const std::string& keyName, const T& cEventObj) { publish(keyName, cEventObj); }
    static void InvokeEvent(const std::string& keyName, const T& cEventObj) { publish(keyName, cEventObj); }

    static bool HasEventListener(const std::string& type) { return _listeners.contains(type); }

    static void AddEventListener(const std::string& type, const ListenerDel<T>& listener) {
        Chain& chain = _listeners[type];
        if (std::find(chain.begin(), chain.end(), listener) == chain.end()) chain.push_back(listener);
    }

    // Makes this listener the key's only one.
    static void AddKeyEventListener(const std::string& type, const ListenerDel<T>& listener) {
        _listeners.insert_or_assign(type, Chain{listener});
    }

    static void RemoveEventListener(const std::string& type, const ListenerDel<T>& listener) {
        auto entry = _listeners.find(type);
        if (entry == _listeners.end()) return;
        Chain& chain = entry->second;
        if (auto it = std::find(chain.begin(), chain.end(), listener); it != chain.end()) chain.erase(it);
        if (chain.empty()) _listeners.erase(entry);
    }

    static void RemoveKeyEventListener(const std::string& type) { _listeners.erase(type); }

protected:
    static inline std::unordered_map<std::string, Chain> _listeners;

private:
    static void publish(const std::string& keyName, const T& cEventObj) {
        auto entry = _listeners.find(keyName);
        if (entry == _listeners.end()) return;
        // A copy: listeners may add or remove listeners while the chain runs;
        // such changes take effect from the next publish.
        const Chain chain = entry->second;
        for (const ListenerDel<T>& listener : chain) listener(keyName, cEventObj);
    }
};

} // namespace CommonWorkFlow
