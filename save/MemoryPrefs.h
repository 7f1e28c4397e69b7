#pragma once
#include <map>

#include "save/ArchivePrefs.h"

// Preferences held in memory: for tests, and until the engine's store is used.
class MemoryPrefs : public ArchivePrefs {
public:
    bool hasKey(const std::string& key) const override { return values_.contains(key); }
    std::string getString(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void erase(const std::string& key) { values_.erase(key); }

private:
    std::map<std::string, std::string> values_;
};
