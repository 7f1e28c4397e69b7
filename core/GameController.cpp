#include "core/GameController.h"

#include "platform/TimeHelper.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "platform/WebRequestMonitor.h"

void GameController::awake() {
    _instance = this;
    m_AudioSource = getComponent<engine::AudioSource>();
    _webRequestMonitor = getComponent<WebRequestMonitor>();
    // The window paces frames itself with vsync off; only the target is ours to set.
    engine::Runtime::get().time().setTargetFrameRate(TimeHelper::GameIndex);
}

void GameController::update() {
    mLogicScheduler.OnLoginLoop();
    ++mLogicLoopIndex;
}
