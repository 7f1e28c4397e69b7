#pragma once
#include <string>

#include "uikit/event/CEventMonitor.h"
#include "uikit/event/CEventObj.h"
#include "uikit/event/IEventMonitor.h"

namespace CommonWorkFlow {

// The framework's bus for CEventObj messages. Instances are thin: every one
// works on the single static table of CEventMonitor<CEventObj>.
class CommonFlowEventMonitor : public CEventMonitor<CEventObj>, public IEventMonitor<CEventObj> {
public:
    CommonFlowEventMonitor();
    ~CommonFlowEventMonitor() override;
    CommonFlowEventMonitor(const CommonFlowEventMonitor&) = delete;
    CommonFlowEventMonitor& operator=(const CommonFlowEventMonitor&) = delete;

    // The most recently constructed bus (null once it is gone).
    static inline CommonFlowEventMonitor* _ins = nullptr;
    // A message publishers may fill and reuse instead of making their own.
    CEventObj _mCEventObj;

    bool HasDBEventListent(const std::string& keyName) const override;
    void DispatchDBEvent(const std::string& keyName, const CEventObj& eventObj) override;
    void InvokeDBEvent(const std::string& keyName, const CEventObj& eventObj) override;
    void AddDBEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener) override;
    void RemoveDBEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener) override;
    void AddDBKeyEventListener(const std::string& keyName, const ListenerDel<CEventObj>& listener);
    void RemoveDBKeyEventListener(const std::string& keyName);
};

} // namespace CommonWorkFlow
