/*
 * Passes calls by name to the native SDK and brings its JSON messages back to callbacks. awake
 * registers ReceiveMessage with the main message queue, which hands texts in until onDestroy
 * removes it. DeployReceiveFunc fills the map that ReceiveMessage searches; an entry stays after
 * its message, so one registration serves repeated messages until init clears the map.
 */
#include "platform/AndroidSDKMsgHandler.h"

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "platform/NativeSdk.h"
#include "platform/SdkMessageQueue.h"

using engine::Log;

void AndroidSDKMsgHandler::init() { _funcCollection.clear(); }

// The SDK addresses its messages to this scene object's name.
void AndroidSDKMsgHandler::awake() {
    // Kept so that onDestroy removes the receiver under the name it was registered with, even if
    // the node's name has changed.
    receiverName_ = node().name();
    SdkMessageQueue::main().setReceiver(receiverName_, kReceiveMethod, [this](const std::string& text) { ReceiveMessage(text); });
}

void AndroidSDKMsgHandler::onDestroy() { SdkMessageQueue::main().removeReceiver(receiverName_, kReceiveMethod); }

void AndroidSDKMsgHandler::InvokeSDKFunc(const std::string& Funcname, const std::string& args) {
    NativeSdk* sdk = NativeSdk::aa();
    if (!sdk) {
        Log::warn("AndroidSDKMsgHandler: no SDK for the call " + Funcname);
        return;
    }
    // Names must match exactly, and only the first two calls pass `args` on; the others ignore it.
    if (Funcname == "cc") sdk->cc(args);
    else if (Funcname == "cf") sdk->cf(args);
    else if (Funcname == "showConsent") sdk->showConsent();
    else if (Funcname == "ii") sdk->ii();
    else if (Funcname == "jj") sdk->jj();
    else Log::error("AndroidSDKMsgHandler: the SDK has no call " + Funcname);
}

void AndroidSDKMsgHandler::DeployFunc(const std::string& Funcname, const std::string& args) { InvokeSDKFunc(Funcname, args); }

void AndroidSDKMsgHandler::DeployFunc(const std::string& Funcname, ReceiveFunc _cb, const std::string& args) {
    // The two steps are independent: the callback is registered even if the call was dropped, and
    // a repeated name still calls the SDK while the first callback stays in place.
    InvokeSDKFunc(Funcname, args);
    DeployReceiveFunc(Funcname, std::move(_cb));
}

void AndroidSDKMsgHandler::DeployReceiveFunc(const std::string& Funcname, ReceiveFunc _cb) {
    if (_funcCollection.contains(Funcname)) {
        Log::error("AndroidSDKMsgHandler: the key " + Funcname + " is registered already");
        return;
    }
    if (!_cb) {
        Log::error("AndroidSDKMsgHandler: no callback for the key " + Funcname);
        return;
    }
    _funcCollection.emplace(Funcname, std::move(_cb));
}

void AndroidSDKMsgHandler::ReceiveMessage(const std::string& json) {
    std::string error;
    const auto parsed = engine::JsonInput::parse(json, error);
    // Text that does not parse becomes a JSON null, so the object test below catches it together
    // with valid JSON of the wrong kind.
    const nlohmann::json message = parsed ? std::move(*parsed) : nlohmann::json();
    const auto function = message.is_object() ? message.find("function") : message.end();
    if (!message.is_object() || function == message.end() || !function->is_string()) {
        Log::error("AndroidSDKMsgHandler: a message without a function key: " + Log::quote(json));
        return;
    }
    const auto key = function->get<std::string>();
    const auto it = _funcCollection.find(key);
    if (it == _funcCollection.end()) {
        Log::error("AndroidSDKMsgHandler: no receiver for the message " + Log::quote(json) + " (key " + Log::quote(key) + ", " +
                   std::to_string(_funcCollection.size()) + " keys registered)");
        return;
    }
    if (!it->second) {
        Log::error("AndroidSDKMsgHandler: the key " + Log::quote(key) + " has no callback");
        return;
    }
    // A copy: the callback may register further keys while it runs.
    const ReceiveFunc callback = it->second;
    callback(message);
}
