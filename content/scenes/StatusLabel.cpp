/*
 * Rewrites the level and gold texts from GameMgr on every update, leaving them as they were while
 * no GameMgr exists.
 */
#include "content/scenes/StatusLabel.h"

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kLevelTag = 1000; // "LV"
}

void StatusLabel::update() {
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    const GameDataMgr* data = GameDataMgr::getInst();
    const std::string tag = data ? data->getLanguageTxt(kLevelTag) : "";
    // With no table or an empty entry the tag falls back to LV, so level 7 reads "LV 7".
    if (level_) level_->setText((tag.empty() ? "LV" : tag) + " " + std::to_string(game->level));
    if (gold_) gold_->setText("<color=#FFD54F>$</color> " + game->getUnitOnePointString(game->gold));
}
