#include "core/GameDataMgr.h"

#include <nlohmann/json.hpp>

#include "core/ResPath.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"

void GameDataMgr::awake() {
    node().dontDestroyOnLoad();
    // An id no table column has would leave every label empty.
    curLanguageId = engine::Runtime::get().prefs().getIntWithin("languageID", 0, LanguageInfo::languageCount - 1, 1);
    instance = this;
    startRoutine("LoadGameData", LoadGameData());
}

namespace {

// Keeps a table only when it has rows to use: the game never runs on an empty one.
// Returns why it was not kept; empty when it was.
template <class Table, class Rows>
std::string keep(std::shared_ptr<Table>& slot, Table table, Rows Table::*rows) {
    if ((table.*rows).empty()) return "its table has no usable rows";
    slot = std::make_shared<Table>(std::move(table));
    return {};
}

using Store = std::function<std::string(const Sheet&)>;

// Why the package's table cannot be used; empty when it was stored.
std::string readTable(const nlohmann::json& asset, const Store& store) {
    try {
        std::string error;
        const auto sheet = Sheet::fromJson(asset, error);
        if (!sheet) return error;
        return store(*sheet);
    } catch (const std::exception& e) { // whatever a table does wrong, the start-up must say so
        return std::string("its table cannot be built: ") + e.what();
    }
}

} // namespace

engine::Routine GameDataMgr::LoadGameData() {
    const std::string base = ResPath::ResBaseUrl() + ResPath::PlatformUrl();
    auto& resources = engine::Runtime::get().resources();
    struct Package { const char* name; Store store; };
    const Package packages[] = {
        {"language.assetbundle", [this](const Sheet& s) { return keep(languageData, LanguageData::fromSheet(s), &LanguageData::languageAllData); }},
        {"lvupExp.assetbundle", [this](const Sheet& s) {
             LevelData levels = LevelData::fromSheet(s);
             if (std::string why = levels.unplayableReason(); !why.empty()) return why;
             return keep(levelData, std::move(levels), &LevelData::allData);
         }},
        {"Unit.assetbundle", [this](const Sheet& s) { return keep(unitData, UnitData::fromSheet(s), &UnitData::unitAllData); }},
    };
    // Strictly one after another, in this order.
    for (const auto& package : packages) {
        auto request = resources.loadBundle(base + package.name);
        co_await engine::waitUntil([request] { return request->isDone; });
        const std::string reason = request->succeeded() ? readTable(request->bundle->mainAsset(), package.store) : request->error;
        if (!reason.empty()) {
            // The game cannot start without its tables: stay on this screen.
            loadError_ = std::string("table package ") + package.name + " unreadable: " + reason;
            engine::Log::error(loadError_ + "; the game cannot start");
            co_return;
        }
    }
    engine::Log::info("tables loaded");
    engine::Runtime::get().scenes().loadScene("game");
}

std::string GameDataMgr::getLanguageTxt(int id) const {
    const LanguageInfo* info = languageData ? languageData->getConfigByID(id) : nullptr;
    if (!info || curLanguageId < 0 || curLanguageId >= static_cast<int>(info->languageLst.size())) return "";
    // The table writes a line break as the two characters "\n".
    std::string text = info->languageLst[static_cast<std::size_t>(curLanguageId)];
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void GameDataMgr::setLanguageTxt(engine::Text* label, int id) const {
    const LanguageInfo* info = languageData ? languageData->getConfigByID(id) : nullptr;
    if (label && info) label->setText(getLanguageTxt(id));
}
