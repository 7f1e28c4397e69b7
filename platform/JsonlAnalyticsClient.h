#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/AnalyticsClient.h"

// The built-in analytics client: every design event becomes one JSON line in
// `<dataDir>/analytics.jsonl`, with its UTC time, the session number (one
// more at each initialize, kept in the data directory) and custom dimension 01:
//   {"time":"2024-05-01T09:30:00.250Z","session":3,"dimension01":"newPlayer","event":"Guide_Drag"}
// Without a data directory the lines go to the debug log instead. The keys
// are checked for shape but never written anywhere.
class JsonlAnalyticsClient : public AnalyticsClient {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    explicit JsonlAnalyticsClient(std::filesystem::path dataDir, Now now = {});

    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    void setCustomDimension01(const std::string& value) override { dimension01_ = value; }
    void addDesignEvent(const std::string& eventName) override;

    bool initialized() const override { return initialized_; }
    int session() const { return session_; }
    const std::string& customDimension01() const { return dimension01_; }
    std::filesystem::path eventsFile() const { return dataDir_ / "analytics.jsonl"; }

protected:
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const Now& clock() const { return now_; }

private:
    int nextSession();

    std::filesystem::path dataDir_;
    Now now_;
    bool initialized_ = false;
    int session_ = 0;
    std::string dimension01_;
    bool writeFailed_ = false; // the first failure is a warning, repeats are silent
};
