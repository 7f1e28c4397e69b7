/*
 * Waits for a rewarded video by polling, then plays it and pays the stored reward. OnLoading
 * resets the countdown and runs the first pass; each LoopTimeText pass starts the video, gives up,
 * or re-arms itself for a second later. That wait and the later watch for an early close share
 * kLoopKey, so onDisable cancels whichever is pending.
 */
#include "core/LoadingADSPanel.h"

#include "platform/AdsGateway.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace {
constexpr int kRewardedVideo = 2;
constexpr int kNoVideo = 1;
constexpr int kWatched = 3;
} // namespace

void LoadingADSPanel::OnLoading() {
    node().setActive(true);
    cacularTime = originTime;
    LoopTimeText();
}

void LoadingADSPanel::hide() { node().setActive(false); }

void LoadingADSPanel::onDisable() {
    if (GameMgr* game = GameMgr::getInst()) game->scheduler().UnSchedule(kLoopKey);
}

void LoadingADSPanel::report(int status) const {
    if (GACallBack) GACallBack(status);
}

void LoadingADSPanel::LoopTimeText() {
    GameMgr* game = GameMgr::getInst();
    AdsGateway& ads = AdsGateway::get();
    if (ads.HasVideoADS()) {
        if (game) game->scheduler().UnSchedule(kLoopKey);
        // If the callback runs before ShowADS returns, videoFinished has already hidden the
        // overlay, and the active check below then starts no watch.
        ads.ShowADS(kRewardedVideo, 0, [self = engine::Ref<LoadingADSPanel>(this)] {
            if (self) self->videoFinished();
        });
        if (node().activeSelf()) checkVideoEnded(); // not when the video already paid
    } else if (cacularTime < 0) {
        _callback = nullptr;
        report(kNoVideo);
        hide();
    } else if (!game) {
        engine::Log::error("video wait overlay shown without a game state; hiding it");
        hide();
    } else {
        // Starting from 5, the passes see 5, 4, 3, 2, 1, 0 and -1; the seventh still looks for a
        // video before giving up.
        cacularTime -= 1;
        game->scheduler().Schedule(
            [self = engine::Ref<LoadingADSPanel>(this)] {
                if (self) self->LoopTimeText();
            },
            1, kLoopKey);
    }
}

// A watched video hides the overlay through its reward; one closed early ends
// without it, and the overlay must not stay over the screen.
void LoadingADSPanel::checkVideoEnded() {
    GameMgr* game = GameMgr::getInst();
    if (!game) return;
    game->scheduler().Schedule(
        [self = engine::Ref<LoadingADSPanel>(this)] {
            if (!self) return;
            if (AdsGateway::get().ADSPlaying()) {
                self->checkVideoEnded();
                return;
            }
            engine::Log::info("the rewarded video ended unwatched; no reward");
            // With the reward dropped, a finish callback that comes late has nothing left to run.
            self->_callback = nullptr;
            self->hide();
        },
        1, kLoopKey);
}

void LoadingADSPanel::videoFinished() {
    if (_callback) _callback();
    report(kWatched);
    hide();
}
