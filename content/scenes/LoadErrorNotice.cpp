#include "content/scenes/LoadErrorNotice.h"

#include "core/GameDataMgr.h"
#include "engine/ui/Text.h"

void LoadErrorNotice::update() {
    const GameDataMgr* data = GameDataMgr::getInst();
    if (!label_ || !data || data->loadError().empty()) return;
    label_->setText("The game data could not be read.\n" + data->loadError());
    setEnabled(false); // the message does not change any more
}
