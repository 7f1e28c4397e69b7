#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// The two-way channel to the native SDK: calls by method name, and messages
// back as JSON texts dispatched by their "function" key.
class IinteractionEntity {
public:
    using ReceiveFunc = std::function<void(const nlohmann::json&)>;

    virtual ~IinteractionEntity() = default;
    virtual void init() = 0;
    virtual void InvokeSDKFunc(const std::string& Funcname, const std::string& args) = 0;
    virtual void ReceiveMessage(const std::string& json) = 0;
    virtual void DeployFunc(const std::string& Funcname, const std::string& args) = 0;
    virtual void DeployFunc(const std::string& Funcname, ReceiveFunc _cb, const std::string& args) = 0;
};
