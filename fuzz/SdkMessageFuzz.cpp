// Messages the native SDK sends back: the handler's envelope, the ad message
// and the video request as the desktop SDK reads it.

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AdMessage.h"
#include "platform/AndroidSDKMsgHandler.h"

namespace {

// Never destroyed: at exit it would outlive the engine's own statics.
engine::Runtime* runtime = nullptr;
AndroidSDKMsgHandler* handler = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    engine::RuntimeOptions options;
    options.headless = true;
    runtime = new engine::Runtime(options);
    handler = engine::Node::create("SDKSupervisor")->addComponent<AndroidSDKMsgHandler>();
    handler->DeployReceiveFunc(std::string(AdMessage::kFunction), [](const nlohmann::json& j) {
        if (const auto m = AdMessage::fromJson(j)) fuzz::require(AdMessage::parse(m->toJson()) == m);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    handler->ReceiveMessage(text);
    if (const auto request = AdRequest::parse(text)) fuzz::require(AdRequest::parse(request->toJson()).has_value());
    return 0;
}
