/*
 * Parses tab-separated text into numbered rows of text cells and converts such a table to JSON and
 * back. Reading from disk goes through the same parser as text in memory, and the JSON form keeps
 * each row's line number, so a row can still be traced to its source line. Text parsing is lenient
 * about row width, while reading JSON stops at the first malformed row and returns no table.
 */
#include "core/Sheet.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/json/JsonInput.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedFile.h"

Sheet Sheet::fromTsv(std::string_view text, std::string name) {
    Sheet sheet;
    sheet.name = std::move(name);
    int line = 0;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view row = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Counted before blank and comment lines are skipped, so the number matches the one a text
        // editor shows.
        ++line;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty() || row.front() == '#') continue;
        SheetRow parsed{line, {}};
        for (std::size_t start = 0;;) {
            std::size_t tab = row.find('\t', start);
            // At the last cell `tab` is npos, and substr cuts the oversized length at the row's
            // end. Empty cells are kept: "a\t\tb" gives "a", "", "b", and a trailing tab adds an
            // empty last cell.
            parsed.cells.emplace_back(row.substr(start, tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        sheet.rows.push_back(std::move(parsed));
    }
    return sheet;
}

Sheet Sheet::loadTsv(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    std::string error;
    const auto text = engine::BoundedFile::read(path, engine::FileKind::Table, error);
    if (!text) {
        engine::Log::error("table " + path + " cannot be read" + (error.empty() ? "" : ": " + error));
        // The result has the name but no rows, so only the log tells a failed read from an empty
        // table.
        return Sheet{name, {}};
    }
    return fromTsv(*text, name);
}

nlohmann::json Sheet::toJson() const {
    nlohmann::json out{{"name", name}, {"rows", nlohmann::json::array()}};
    for (const auto& row : rows) out["rows"].push_back({{"line", row.line}, {"cells", row.cells}});
    return out;
}

std::optional<Sheet> Sheet::fromJson(const nlohmann::json& json, std::string& error) {
    // Our packer writes this form; any field of another type means the package is damaged.
    const auto name = json.is_object() ? json.find("name") : json.end();
    const auto rows = json.is_object() ? json.find("rows") : json.end();
    if (name == json.end() || !name->is_string()) {
        error = "its table has no text \"name\"";
        return std::nullopt;
    }
    if (rows == json.end() || !rows->is_array()) {
        error = "its table has no list of \"rows\"";
        return std::nullopt;
    }
    Sheet sheet;
    sheet.name = name->get<std::string>();
    int index = 0;
    for (const auto& row : *rows) {
        ++index;
        const std::string where = "row " + std::to_string(index);
        const auto cells = row.is_object() ? row.find("cells") : row.end();
        if (cells == row.end() || !cells->is_array()) {
            error = where + " is not a row of cells";
            return std::nullopt;
        }
        const auto line = row.find("line");
        // A missing "line" falls back to the row's position, counted from 1; one that is present
        // but does not convert rejects the whole table.
        const auto lineNumber = line == row.end() ? std::optional<int>(index) : engine::JsonInput::integer<int>(*line);
        if (!lineNumber) {
            error = where + " has a \"line\" that is not a line number";
            return std::nullopt;
        }
        SheetRow parsed{*lineNumber, {}};
        for (const auto& cell : *cells) {
            if (!cell.is_string() && !cell.is_number()) {
                error = where + " has a cell that is neither text nor a number";
                return std::nullopt;
            }
            // Numbers become their JSON text, so 7 is stored as "7"; dumping a string would add
            // quotes.
            parsed.cells.push_back(cell.is_string() ? cell.get<std::string>() : cell.dump());
        }
        sheet.rows.push_back(std::move(parsed));
    }
    return sheet;
}

// Only logs: `rows` is unchanged, so the caller must skip the row itself.
void Sheet::reject(const SheetRow& row, std::string_view why) const {
    engine::Log::error(name + " row " + std::to_string(row.line) + ": " + std::string(why) + "; row left out");
}
