#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// Engine-internal state of one tween or sequence. Game code holds Tween or
// Sequence handles, which point here weakly and go inert once it dies.
//
// Time model: `seek(t)` places the tween at t seconds after it was first
// advanced (delay included, all loops). A top-level tween is stepped by the
// manager; a tween inside a sequence is seeked by the sequence.
class TweenCore {
public:
    static constexpr int kNoId = -1;
    // Float frame steps never add up exactly; within this a boundary counts as reached.
    static constexpr double kEpsilon = 1e-5;

    virtual ~TweenCore() = default;

    // --- settings (read by the manager and the sequence; set through handles)
    int id = kNoId;
    std::string stringId;
    float delay = 0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool playing = true;
    bool relative = false;
    Ease ease = kDefaultEase;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::int64_t createdFrame = 0;

    void bindTarget(const Object* object);
    const Object* target() const { return target_.get(); }
    // A tween whose target is gone never calls back again.
    virtual bool targetLost() const { return hasTarget_ && !target_; }

    // --- state
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool dead() const { return dead_; }
    bool nested() const { return nested_; }
    void setNested() { nested_ = true; }
    double position() const { return position_; }
    int completedLoops() const { return cycle_ + (completed_ ? 1 : 0); }

    // One loop's length, and the whole run (delay plus every loop; forever counts once).
    virtual double cycleDuration() const = 0;
    double fullDuration() const;

    // --- driving
    void step(double dt) {
        if (playing && !dead_) seek(position_ + dt);
    }
    void seek(double t);
    // Jumps to the end (for endless loops, the end of the current loop) and runs onComplete.
    void completeNow();
    // Back to the start of the first loop, for a sequence that restarts.
    void rewind();
    // Lets a yoyo-ing sequence's child complete again on the next forward pass.
    void rewindCompletion() { completed_ = false; }
    // Final: the tween stops for good; onKill runs when asked for and the target lives.
    void die(bool runOnKill);

    // "From" mode: the given end value becomes the start and the tween heads to the current value.
    virtual void makeFrom() {}

protected:
    // Captures start values on the first advance after the delay.
    virtual void begin() {}
    // Shows the state `local` seconds into loop `cycle`, played backwards when reversed.
    virtual void render(double local, int cycle, bool reversed) = 0;
    virtual void beginCycle(int) {}
    virtual void onDie() {}

    bool reversedCycle(int cycle) const { return loopType == LoopType::Yoyo && cycle % 2 == 1; }

private:
    // A copy, so a callback may replace itself (through a handle) while it runs.
    static void fire(std::function<void()> callback) {
        if (callback) callback();
    }
    void advanceCycles(int toCycle, double cycleLength);

    Ref<Object> target_;
    bool hasTarget_ = false;
    double position_ = 0;
    int cycle_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool dead_ = false;
    bool nested_ = false;
};

} // namespace engine
