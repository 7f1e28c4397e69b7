#pragma once
#include "core/LogicScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}
class WebRequestMonitor;

// Sets the frame rate the game is tuned for and counts frames on its own
// scheduler. Game code schedules on the game state's scheduler, not here.
class GameController : public engine::Component {
public:
    static GameController* getInst() { return _instance.get(); }

    int logicLoopIndex() const { return mLogicLoopIndex; }
    LogicScheduler& scheduler() { return mLogicScheduler; }
    // The audio source on the same node, if it has one.
    engine::AudioSource* audioSource() const { return m_AudioSource.get(); }
    // The network-time service on the same node, if it has one; nothing in the game asks it yet.
    WebRequestMonitor* webRequestMonitor() const { return _webRequestMonitor.get(); }

protected:
    void awake() override;
    void update() override;

private:
    inline static engine::Ref<GameController> _instance;

    LogicScheduler mLogicScheduler;
    int mLogicLoopIndex = 0;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<WebRequestMonitor> _webRequestMonitor;
};
