/*
 * Keeps two running clocks, one scaled and one real, that beginFrame moves forward together with
 * the frame counter.
 */
#pragma once
#include <cstdint>

namespace engine {

// The game clock: advanced once per frame by the runtime.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    // Negative scales become 0, which freezes game time while unscaled time goes on.
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Starts a frame that lasted `unscaledSeconds` of real time.
    void beginFrame(double unscaledSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
        deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
        unscaledTime_ += unscaledSeconds;
        // With a scale of 0.5, a 0.02 s frame adds 0.01 here and 0.02 to unscaledTime_. The totals
        // add the double values, so the rounding of the float deltas does not build up.
        time_ += unscaledSeconds * timeScale_;
    }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

} // namespace engine
