/*
 * Rewrites the listed labels from GameDataMgr when the language event fires, or on enable when the
 * id last written, preLanguageId, differs from the current one.
 */
#include "screens/LanguageTxt.h"

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/ui/Text.h"

namespace {

std::string withLineBreaks(std::string text) {
    // The search is for a backslash followed by the letter n, two characters. Each pair shrinks to
    // one newline, so at + 1 is the next unread character.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

void LanguageTxt::onEnable() {
    if (GameMgr* game = GameMgr::getInst(); game && !listening_)
        listening_ = game->languageEvent.add([this](const std::string& data) { updateTxt(data); });
    const GameDataMgr* data = GameDataMgr::getInst();
    if (data && preLanguageId != data->languageID()) updateTxt("");
}

void LanguageTxt::onDisable() {
    if (GameMgr* game = GameMgr::getInst(); game && listening_) game->languageEvent.remove(listening_);
    // Zero marks no subscription, which lets the next enable add one.
    listening_ = 0;
}

void LanguageTxt::updateTxt(const std::string& /*data*/) {
    const GameDataMgr* data = GameDataMgr::getInst();
    if (!data) return;
    for (const languageInfo& entry : languageInfos) {
        if (!entry.text) continue;
        const std::string text = data->getLanguageTxt(entry.languageID);
        entry.text->setText(entry.languageID == kBrokenLinesText ? withLineBreaks(text) : text);
    }
    preLanguageId = data->languageID();
}
