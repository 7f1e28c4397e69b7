#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenMath.h"

namespace engine {

// Drives one value of type T (float, Vec2, Vec3, Color) through a getter and
// a setter, from the value it reads when it starts to `end`.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration > 0 ? duration : 0) {}

    double cycleDuration() const override { return duration_; }

    void makeFrom() override {
        capture();
        std::swap(start_, end_);
        set_(start_); // shows the "from" value at once, not a frame later
    }

protected:
    void begin() override {
        if (!captured_) capture();
    }

    void render(double local, int cycle, bool reversed) override {
        float p = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
        if (reversed) p = 1 - p;
        const float e = applyEase(ease, p);
        if (loopType == LoopType::Incremental && cycle > 0) {
            const T shift = tweenmath::scale(tweenmath::sub(end_, start_), static_cast<float>(cycle));
            set_(tweenmath::lerp(tweenmath::add(start_, shift), tweenmath::add(end_, shift), e));
            return;
        }
        set_(tweenmath::lerp(start_, end_, e));
    }

private:
    void capture() {
        start_ = get_();
        if (relative) end_ = tweenmath::add(start_, end_);
        captured_ = true;
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    double duration_;
    bool captured_ = false;
};

} // namespace engine
