#include "screens/TutorialProgress.h"

#include "core/GameMgr.h"
#include "save/EngineInfo.h"

int provenTutorialStep(const GameMgr& game) {
    const EngineInfo* line2 = game.getEngineInfo(2);
    if (line2 && line2->isUnlocked()) return 4;
    if (game.level >= 2) return 3;
    const EngineInfo* line1 = game.getEngineInfo(1);
    if (line1 && line1->beltLv >= 2) return 2;
    return 0;
}
