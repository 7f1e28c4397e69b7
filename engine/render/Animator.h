#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays named states, one at a time, each built from a clip. Code picks the
// state with play(); the animator advances it every update, poses its node
// and delivers the clip's events to the components of that node that take
// events (enabled, started, not being destroyed).
class Animator : public Component {
public:
    // Adds or replaces the state named after the clip; returns it for more events.
    AnimationClip& addClip(AnimationClip clip);
    AnimationClip* clip(std::string_view state);
    bool hasState(std::string_view state) const;

    // Starts a state from a point of its length (0 = its beginning); an
    // unknown state is logged and ignored.
    void play(std::string_view state, float normalizedTime = 0);
    void stop() { playing_ = false; }

    // Playback rate; negative plays backwards.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Named float parameters that states may use as speed multipliers; unset ones read 0.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    const std::string& currentStateName() const { return current_; }
    // Time over length; for looping states it keeps growing (1.5 = halfway through the second pass).
    float normalizedTime() const;
    // True until a non-looping state reaches its end.
    bool isPlaying() const { return playing_; }
    bool isInState(std::string_view state) const { return playing_ && current_ == state; }

    // Runs playback forward by `seconds` of game time (update does this each frame).
    void advance(float seconds);

protected:
    void update() override;

private:
    void pose();
    void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::map<std::string, float, std::less<>> floats_;
    std::string current_;
    float time_ = 0; // unwrapped seconds into the current state
    float speed_ = 1;
    bool playing_ = false;
    bool fresh_ = false; // nothing advanced since play(): events at the start time still fire
};

} // namespace engine
