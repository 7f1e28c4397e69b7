#pragma once
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "platform/IinteractionEntity.h"

// Sits on the ads supervisor's scene object: forwards calls to the native SDK
// by method name and hands the SDK's messages to the callback registered
// under their "function" key.
class AndroidSDKMsgHandler : public engine::Component, public IinteractionEntity {
public:
    static constexpr const char* kReceiveMethod = "ReceiveMessage";

    AndroidSDKMsgHandler() { init(); }

    void init() override;
    // Fetches the SDK's logic object afresh and calls `Funcname` on it.
    void InvokeSDKFunc(const std::string& Funcname, const std::string& args) override;
    // A text from the SDK; malformed or unregistered ones are logged and dropped.
    void ReceiveMessage(const std::string& json) override;
    void DeployFunc(const std::string& Funcname, const std::string& args) override;
    void DeployFunc(const std::string& Funcname, ReceiveFunc _cb, const std::string& args) override;
    // A second registration of a key, or one without a callback, is refused.
    void DeployReceiveFunc(const std::string& Funcname, ReceiveFunc _cb);

    std::size_t registeredCount() const { return _funcCollection.size(); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::string receiverName_;
    std::map<std::string, ReceiveFunc> _funcCollection;
};
