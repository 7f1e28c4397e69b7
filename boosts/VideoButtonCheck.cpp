/*
 * Keeps a button in step with the ad state through a timer that renews itself: each check books
 * the next one under key_, and stop cancels it by that key.
 */
#include "boosts/VideoButtonCheck.h"

#include "platform/AdsGateway.h"
#include "core/GameMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "uikit/util/ImageGrey.h"

void VideoButtonCheck::start(engine::Button* button) {
    stop();
    button_ = button;
    // Set before the first check, which does nothing while this is false.
    running_ = true;
    check();
}

void VideoButtonCheck::stop() {
    if (!running_) return;
    running_ = false;
    // The booked call captures this, so it must be gone before the object is; the destructor
    // relies on it.
    if (GameMgr* game = GameMgr::getInst()) game->scheduler().UnSchedule(key_);
}

void VideoButtonCheck::check() {
    if (!running_) return;
    if (button_) {
        const bool ready = AdsGateway::get().HasVideoADS();
        button_->setInteractable(ready);
        auto* image = button_->getComponent<engine::Image>();
        if (image && ready) image->setMaterial(nullptr);
        else if (image) CommonWorkFlow::ImageGrey::OnImageGrey(image);
    }
    if (GameMgr* game = GameMgr::getInst()) game->scheduler().Schedule([this] { check(); }, 1, key_);
}
