/*
 * Keeps a button in step with video availability through a chain of keyed checks: start runs the
 * first, each check books the next, and stop breaks the chain.
 */
#include "boosts/VideoButtonCheck.h"

#include "platform/AdsGateway.h"
#include "core/GameMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "uikit/util/ImageGrey.h"

void VideoButtonCheck::start(engine::Button* button, std::function<bool()> alsoNeeded) {
    stop();
    button_ = button;
    alsoNeeded_ = std::move(alsoNeeded);
    // Must be set before check(), which returns at once when not running.
    running_ = true;
    check();
}

void VideoButtonCheck::stop() {
    if (!running_) return;
    running_ = false;
    if (GameMgr* game = GameMgr::getInst()) game->scheduler().UnSchedule(key_);
}

void VideoButtonCheck::check() {
    if (!running_) return;
    if (button_) {
        const bool pressable = AdsGateway::get().HasVideoADS() && (!alsoNeeded_ || alsoNeeded_());
        button_->setInteractable(pressable);
        auto* image = button_->getComponent<engine::Image>();
        if (image && pressable) image->setMaterial(nullptr);
        else if (image) CommonWorkFlow::ImageGrey::OnImageGrey(image);
    }
    // The task captures this, so stop() has to unschedule it before the object goes. A missing
    // button is skipped above, but the chain continues.
    if (GameMgr* game = GameMgr::getInst()) game->scheduler().Schedule([this] { check(); }, 1, key_);
}
