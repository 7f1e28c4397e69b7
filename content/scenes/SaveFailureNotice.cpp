#include "content/scenes/SaveFailureNotice.h"

#include "core/GameDataMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "save/ArchiveMgr.h"

void SaveFailureNotice::update() {
    const ArchiveMgr* archives = ArchiveMgr::getInst();
    const bool failing = archives && archives->saveHealth().failing();
    if (!strip_ || strip_->activeSelf() == failing) return;
    // The text is taken when the strip appears, so it follows a language change.
    if (failing && label_)
        if (const GameDataMgr* data = GameDataMgr::getInst()) data->setLanguageTxt(label_.get(), kTextId);
    strip_->setActive(failing);
}
