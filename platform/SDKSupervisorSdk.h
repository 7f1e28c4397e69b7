#pragma once
#include <functional>
#include <string>

// The native SDK and analytics calls the ads supervisor makes, until the
// platform's SDK bridge and analytics client are wired in behind them. The
// method names are the SDK's own.
class SupervisorSdk {
public:
    virtual ~SupervisorSdk() = default;
    virtual void cc(const std::string& adRequestJson) = 0;
    virtual void cf(const std::string& sceneJson) = 0;
    virtual void showConsent() = 0;
    virtual void ii() = 0;
    virtual void jj() = 0;
    virtual bool kk() = 0;
    virtual std::string de() = 0;
};

// Where the supervisor reaches the outside; each slot may stay empty.
struct SupervisorServices {
    // The SDK accessor "aa": the logic object, or null when there is no SDK.
    std::function<SupervisorSdk*()> aa;
    std::function<void(const std::string&)> setCustomDimension01;
    std::function<void(const std::string&)> designEvent;

    static SupervisorServices& current();
};
