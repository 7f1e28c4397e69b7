#pragma once
#include <string>

// The few preference-store calls the archive needs ("EnginData",
// "LastSaveTimestamp"), so the store behind them can be swapped in one place.
class ArchivePrefs {
public:
    virtual ~ArchivePrefs() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0; // "" when absent
    virtual void setString(const std::string& key, const std::string& value) = 0;
};
