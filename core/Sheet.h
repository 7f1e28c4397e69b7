#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A table as its source gives it: rows of text cells. `line` is where the row
// came from (the file line, or the row index once carried as JSON), so a row
// that cannot be built can be named in the log.
struct SheetRow {
    int line = 0;
    std::vector<std::string> cells;

    // The cell, or nothing when the row is shorter.
    const std::string* cell(std::size_t column) const { return column < cells.size() ? &cells[column] : nullptr; }
};

class Sheet {
public:
    std::string name; // source file name, for log lines
    std::vector<SheetRow> rows;

    // Tab-separated text: one row per line; lines starting with "#" are
    // comments and blank lines are skipped. A trailing "\r" is dropped.
    static Sheet fromTsv(std::string_view text, std::string name);
    // Reads the file; a missing file logs and gives an empty sheet.
    static Sheet loadTsv(const std::string& path);

    // The transport form inside an asset package: {"name": ..., "rows": [{"line": n, "cells": [...]}, ...]}.
    nlohmann::json toJson() const;
    // Nothing, with `error` set, when a field is missing or of the wrong type.
    static std::optional<Sheet> fromJson(const nlohmann::json& json, std::string& error);

    // Logs that a row was left out: "<name> row <line>: <why>".
    void reject(const SheetRow& row, std::string_view why) const;
};
