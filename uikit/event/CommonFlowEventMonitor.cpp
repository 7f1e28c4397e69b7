/*
 * Gives the static listener table an instance interface by forwarding each call to CEventMonitor.
 * Since the table is shared, a listener added through one bus hears messages sent through another,
 * and destroying a bus removes no listeners.
 */
#include "uikit/event/CommonFlowEventMonitor.h"

namespace CommonWorkFlow {

CommonFlowEventMonitor::CommonFlowEventMonitor() { _ins = this; }

CommonFlowEventMonitor::~CommonFlowEventMonitor() {
    // An older bus going away must not clear the pointer to a newer one.
    if (_ins == this) _ins = nullptr;
}

bool CommonFlowEventMonitor::HasDBEventListent(const std::string& keyName) const {
    return HasEventListener(keyName);
}

void CommonFlowEventMonitor::DispatchDBEvent(const std::string& keyName, const CEventObj& eventObj) {
    // A key without listeners is silently ignored, the same outcome as in InvokeDBEvent.
    if (HasEventListener(keyName)) DisPatchEvent(keyName, eventObj);
}

void CommonFlowEventMonitor::InvokeDBEvent(const std::string& keyName, const CEventObj& eventObj) {
    InvokeEvent(keyName, eventObj);
}

void CommonFlowEventMonitor::AddDBEventListener(const std::string& keyName,
                                                const ListenerDel<CEventObj>& listener) {
    AddEventListener(keyName, listener);
}

void CommonFlowEventMonitor::RemoveDBEventListener(const std::string& keyName,
                                                   const ListenerDel<CEventObj>& listener) {
    RemoveEventListener(keyName, listener);
}

void CommonFlowEventMonitor::AddDBKeyEventListener(const std::string& keyName,
                                                   const ListenerDel<CEventObj>& listener) {
    // Drops the listeners already on this key, including those added through other instances.
    AddKeyEventListener(keyName, listener);
}

void CommonFlowEventMonitor::RemoveDBKeyEventListener(const std::string& keyName) {
    RemoveKeyEventListener(keyName);
}

} // namespace CommonWorkFlow
