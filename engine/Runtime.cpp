/*
 * Builds the subsystems, steps them through a fixed sequence once a frame, and passes host events
 * on to components. The constructor makes the new instance the current one and the destructor
 * hands that role back, so nested runtimes must be destroyed in reverse order of creation. Within
 * a frame, input comes first, then game logic, drawing and clean-up.
 */
#include "engine/Runtime.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/TimerManager.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), previous_(current) {
    // Set before the subsystems are built, so code their constructors reach through get() finds
    // this instance. An accessor for a subsystem further down still dereferences a null pointer at
    // that point.
    current = this;
    clock_ = std::make_unique<WallClock>();
    random_ = std::make_unique<Random>(options_.seed);
    device_ = std::make_unique<Device>(*this);
    prefs_ = std::make_unique<Prefs>(*this);
    resources_ = std::make_unique<Resources>(*this);
    tweens_ = std::make_unique<TweenManager>(*this);
    timers_ = std::make_unique<TimerManager>(*this);
    pools_ = std::make_unique<PoolManager>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    input_ = std::make_unique<Input>(*this);
    eventSystem_ = std::make_unique<EventSystem>(*this);
    audio_ = std::make_unique<Audio>(*this);
}

Runtime::~Runtime() {
    // Scene objects first: their onDisable/onDestroy still reach the subsystems.
    scenes_.unloadAll();
    // Only after the unload, because scene callbacks may call get(). The subsystems themselves are
    // destroyed later, when this runtime is no longer current.
    current = previous_;
}

Runtime& Runtime::get() {
    if (!current) throw std::logic_error("no engine runtime exists");
    return *current;
}

bool Runtime::exists() { return current != nullptr; }

void Runtime::frame(double seconds) {
    time_.beginFrame(seconds);
    scenes_.setInFrame(true);

    input_->beginFrame();
    if (backend_) backend_->pollEvents(*this);
    // Widgets start before the pointer reaches them; what the pointer then
    // enables starts right after, so it still updates this frame.
    registry_.runStarts();
    eventSystem_->process();
    registry_.runStarts();
    physics_->advance(time_.deltaTime());
    // Routines, tweens and timers run between the two update passes, so late updates see the
    // values they set this frame.
    registry_.runUpdates();
    routines_.resumeDue();
    tweens_->advance(time_.deltaTime(), time_.unscaledDeltaTime());
    timers_->advance(time_.deltaTime(), time_.unscaledDeltaTime());
    registry_.runLateUpdates();
    if (backend_) backend_->draw(*this);
    // These routines resume once the frame is drawn, so their changes show in the next one.
    // Destroys are flushed after them, behind the last callbacks of the frame.
    routines_.resumeEndOfFrame();
    registry_.flushDestroys();

    scenes_.endOfFrame();
    scenes_.setInFrame(false);
    noteFirstFrameOfScene();
}

void Runtime::noteFirstFrameOfScene() {
    // A mark in the log by which start-up is timed from the outside.
    const std::string& name = scenes_.activeScene().name();
    // Logs once per change of name: going from A to B and back to A gives three marks, while
    // reloading A under the same name gives none.
    if (name == framedScene_) return;
    framedScene_ = name;
    Log::debug("scene '" + name + "': first frame done");
}

template <class Call>
void Runtime::broadcast(Call call) {
    // Collect first: a handler may create or destroy nodes.
    std::vector<Ref<Component>> targets;
    // A std::function, because the lambda has to call itself by name. An inactive node cuts off
    // its whole subtree.
    const std::function<void(Node&)> collect = [&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (std::size_t i = 0; i < n.componentCount(); ++i)
            if (n.component(i)->enabled()) targets.emplace_back(n.component(i));
        for (std::size_t i = 0; i < n.childCount(); ++i) collect(*n.child(i));
    };
    for (Scene* scene : {&scenes_.activeScene(), &scenes_.persistentScene()})
        for (Node* root : scene->rootNodes()) collect(*root);
    // A target destroyed by an earlier handler yields null and is skipped. One that was merely
    // disabled meanwhile is still called, and components created meanwhile are not.
    for (auto& target : targets)
        if (Component* c = target.get()) call(*c);
}

void Runtime::setPaused(bool paused) {
    if (paused_ == paused) return;
    // Stored before the broadcast, so handlers that ask paused() get the new state.
    paused_ = paused;
    broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}

void Runtime::notifyFocus(bool focused) {
    broadcast([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Runtime::notifyQuit() {
    broadcast([](Component& c) { c.onApplicationQuit(); });
}

void Runtime::frames(int count) {
    // A quit requested during a frame lets that frame finish and stops the next. The flag is not
    // reset, so later calls run nothing.
    for (int i = 0; i < count && !quitRequested_; ++i) frame(kHeadlessFrame);
}

} // namespace engine
