/*
 * Contract for a bus that carries messages of type T under string keys. Listeners pass as
 * ListenerDel values, whose equality lets a removal name an earlier listener even when the caller
 * builds the delegate afresh.
 */
#pragma once
#include <string>

#include "uikit/event/ListenerDel.h"

namespace CommonWorkFlow {

// What a bus instance offers to its users.
template <class T>
class IEventMonitor {
public:
    virtual ~IEventMonitor() = default;
    virtual bool HasDBEventListent(const std::string& keyName) const = 0;
    virtual void DispatchDBEvent(const std::string& keyName, const T& eventObj) = 0;
    virtual void InvokeDBEvent(const std::string& keyName, const T& eventObj) = 0;
    virtual void AddDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
    virtual void RemoveDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
};

} // namespace CommonWorkFlow
