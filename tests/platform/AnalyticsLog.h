#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reads the design events an analytics.jsonl file gained since the last read.
class AnalyticsLog {
public:
    std::vector<std::string> newEvents(const std::filesystem::path& file) {
        std::vector<std::string> names;
        std::ifstream in(file);
        std::size_t n = 0;
        for (std::string line; std::getline(in, line); ++n)
            if (n >= seen_) names.push_back(nlohmann::json::parse(line).value("event", ""));
        seen_ = n;
        return names;
    }

private:
    std::size_t seen_ = 0;
};
