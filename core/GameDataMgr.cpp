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
    curLanguageId = engine::Runtime::get().prefs().getInt("languageID", 1);
    instance = this;
    startRoutine("LoadGameData", LoadGameData());
}

namespace {

// Keeps a table only when it has rows to use: the game never runs on an empty one.
template <class Table, class Rows>
bool keep(std::shared_ptr<Table>& slot, Table table, Rows Table::*rows) {
    if ((table.*rows).empty()) return false;
    slot = std::make_shared<Table>(std::move(table));
    return true;
}

bool isTable(const nlohmann::json& asset) {
    return asset.is_object() && asset.contains("rows") && asset["rows"].is_array();
}

} // namespace

engine::Routine GameDataMgr::LoadGameData() {
    const std::string base = ResPath::ResBaseUrl() + ResPath::PlatformUrl();
    auto& resources = engine::Runtime::get().resources();
    struct Package { const char* name; std::function<bool(const Sheet&)> store; };
    const Package packages[] = {
        {"language.assetbundle", [this](const Sheet& s) { return keep(languageData, LanguageData::fromSheet(s), &LanguageData::languageAllData); }},
        {"lvupExp.assetbundle", [this](const Sheet& s) { return keep(levelData, LevelData::fromSheet(s), &LevelData::allData); }},
        {"Unit.assetbundle", [this](const Sheet& s) { return keep(unitData, UnitData::fromSheet(s), &UnitData::unitAllData); }},
    };
    // Strictly one after another, in this order.
    for (const auto& package : packages) {
        auto request = resources.loadBundle(base + package.name);
        co_await engine::waitUntil([request] { return request->isDone; });
        std::string reason;
        if (!request->succeeded()) reason = request->error;
        else if (!isTable(request->bundle->mainAsset())) reason = "its main asset is not a table";
        else if (!package.store(Sheet::fromJson(request->bundle->mainAsset()))) reason = "its table has no usable rows";
        if (!reason.empty()) {
            // The game cannot start without its tables: stay on this screen.
            loadError_ = std::string("table package ") + package.name + " unreadable: " + reason;
            engine::Log::error(">>>> " + loadError_ + "; the game cannot start");
            co_return;
        }
    }
    engine::Log::info(">>>> tables loaded");
    engine::Runtime::get().scenes().loadScene("game");
}

std::string GameDataMgr::getLanguageTxt(int id) const {
    const LanguageInfo* info = languageData ? languageData->getConfigByID(id) : nullptr;
    if (!info || curLanguageId < 0 || curLanguageId >= static_cast<int>(info->languageLst.size())) return "";
    return info->languageLst[static_cast<std::size_t>(curLanguageId)];
}

void GameDataMgr::setLanguageTxt(engine::Text* label, int id) const {
    const LanguageInfo* info = languageData ? languageData->getConfigByID(id) : nullptr;
    if (label && info) label->setText(getLanguageTxt(id));
}
