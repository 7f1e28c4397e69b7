/*
 * Loads the next scene in the background, holds it back, and walks a displayed count towards the
 * real progress. loadRoutine takes toProgress_ from the load while displayProgress_ follows by one
 * per frame, and show turns each count into opacity, bar and label. Activation is released only
 * once the count has reached 100.
 */
#include "core/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "core/PPTextureManage.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kLoaded = 0.9f; // a held background load stops here
}

float LoadingScene::defaultLerpCurve(float x) { return engine::applyEase(engine::Ease::OutSine, std::clamp(x, 0.0f, 1.0f)); }

void LoadingScene::start() { LoadButton(); }

void LoadingScene::LoadButton() { startRoutine("LoadScene", loadRoutine()); }

engine::Routine LoadingScene::loadRoutine() {
    displayProgress_ = 0;
    toProgress_ = 0;
    operation_ = engine::Runtime::get().scenes().loadSceneAsync(kNextScene);
    operation_->allowSceneActivation = false;
    // Without a cache instance only this preload is skipped; the scene load goes on.
    if (PPTextureManage* cache = PPTextureManage::getInstance()) {
        cache->LoadAtlasSprite("TexturesOnLoad/BallImageGroup");
        cache->LoadAtlasSprite("TexturesOnLoad/UITextureGroups");
    }
    while (operation_->progress < kLoaded) {
        if (operation_->isDone) co_return; // no such scene: the scene manager has logged it
        toProgress_ = static_cast<int>(std::floor(operation_->progress * 100));
        // The load advances between frames; wait for it rather than spin.
        if (displayProgress_ >= toProgress_) co_await engine::endOfFrame();
        while (displayProgress_ < toProgress_) {
            show(++displayProgress_);
            co_await engine::endOfFrame();
        }
    }
    // A held load stays at 0.9, so the last stretch to 100 is counted without it.
    toProgress_ = 100;
    while (displayProgress_ < 100) {
        show(++displayProgress_);
        co_await engine::endOfFrame();
    }
    operation_->allowSceneActivation = true;
}

void LoadingScene::show(int value) {
    // The factor gives 0.99 at count 33 and 1.02 at 34, which the default curve clamps to full
    // opacity.
    if (Image) Image->setColor(engine::Color(1, 1, 1, m_LerpCurve ? m_LerpCurve(static_cast<float>(value) * 0.03f) : 1));
    if (progressBar) progressBar->setFillAmount(static_cast<float>(value) / 100.0f);
    if (progressText) progressText->setText(caption + "  " + std::to_string(value) + "%");
}
