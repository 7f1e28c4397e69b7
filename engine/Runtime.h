#pragma once
#include <memory>
#include <string>

#include "engine/RuntimeOptions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class Audio;
class Backend;
class Device;
class EventSystem;
class Input;
class PhysicsWorld;
class PoolManager;
class Prefs;
class Random;
class Resources;
class TimerManager;
class TweenManager;
class WallClock;

// The engine instance: owns every subsystem and runs the frame. One runtime
// is current at a time; components reach it through Runtime::get().
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& get();
    static bool exists();

    // One frame that lasted `seconds` of real time (headless: exactly 1/60).
    void frame(double seconds);
    // Runs `count` headless frames.
    void frames(int count);
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    // Drawing and event polling; without one the runtime is headless.
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Host app events, forwarded to every active, enabled component. While
    // paused the host stops calling frame(), as a phone app in the background.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void notifyFocus(bool focused);
    void notifyQuit();

    const RuntimeOptions& options() const { return options_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    ComponentRegistry& registry() { return registry_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    TimerManager& timers() { return *timers_; }
    PoolManager& pools() { return *pools_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    Resources& resources() { return *resources_; }
    Prefs& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    Audio& audio() { return *audio_; }
    Random& random() { return *random_; }
    WallClock& clock() { return *clock_; }

private:
    template <class Call>
    void broadcast(Call call);
    void noteFirstFrameOfScene();

    RuntimeOptions options_;
    Runtime* previous_ = nullptr;
    Backend* backend_ = nullptr;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::string framedScene_; // the active scene of the last frame

    Time time_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    ComponentRegistry registry_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<TimerManager> timers_;
    std::unique_ptr<PoolManager> pools_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<Audio> audio_;
    SceneManager scenes_; // last: scene nodes go before the subsystems they use
};

} // namespace engine
