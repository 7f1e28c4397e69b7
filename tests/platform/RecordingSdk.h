#pragma once
#include <string>
#include <vector>

#include "platform/NativeSdk.h"

// A native SDK that answers as the test sets it and remembers every call the
// game made on it, in order.
class RecordingSdk : public NativeSdk {
public:
    void cc(const std::string& a) override { calls.push_back("cc " + a); }
    void cf(const std::string& a) override { calls.push_back("cf " + a); }
    void hh(const std::string& a) override {
        calls.push_back("hh " + a);
        attribution.push_back(a);
    }
    void showConsent() override { calls.push_back("showConsent"); }
    void ii() override { calls.push_back("ii"); }
    void jj() override { calls.push_back("jj"); }
    bool kk() override { return testMode; }
    std::string de() override { return deviceId; }
    std::string isEU() override { return euAnswer; }

    std::vector<std::string> calls;
    std::vector<std::string> attribution; // the "hh" texts alone
    bool testMode = false;
    std::string deviceId = "sdk-device";
    std::string euAnswer = "0";
};
