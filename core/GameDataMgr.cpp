#include "core/GameDataMgr.h"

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

engine::Routine GameDataMgr::LoadGameData() {
    const std::string base = ResPath::ResBaseUrl() + ResPath::PlatformUrl();
    auto& resources = engine::Runtime::get().resources();
    struct Package { const char* name; std::function<void(const Sheet&)> store; };
    const Package packages[] = {
        {"language.assetbundle", [this](const Sheet& s) { languageData = std::make_shared<LanguageData>(LanguageData::fromSheet(s)); }},
        {"lvupExp.assetbundle", [this](const Sheet& s) { levelData = std::make_shared<LevelData>(LevelData::fromSheet(s)); }},
        {"Unit.assetbundle", [this](const Sheet& s) { unitData = std::make_shared<UnitData>(UnitData::fromSheet(s)); }},
    };
    // Strictly one after another, in this order.
    for (const auto& package : packages) {
        auto request = resources.loadBundle(base + package.name);
        co_await engine::waitUntil([request] { return request->isDone; });
        if (!request->succeeded()) {
            // The game cannot start without its tables: stay on this screen.
            engine::Log::error(std::string(">>>> table package ") + package.name + " unreadable: " + request->error);
            co_return;
        }
        package.store(Sheet::fromJson(request->bundle->mainAsset()));
    }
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
