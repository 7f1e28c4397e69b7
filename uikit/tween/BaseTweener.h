#pragma once
#include <functional>
#include <optional>

#include "engine/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Listeners.h"
#include "uikit/Callback.h"

namespace CommonWorkFlow {

// Base of the small components that animate one value of their node (an
// opacity, a position, a rotation, a scale) from values set on the object.
// They play forward by themselves on their first frame unless told not to.
//
// Every play is built from legs, each an engine tween with an explicit start,
// so consecutive legs join without a gap: the next leg is made together with
// the first one and delayed by the leg's length.
class BaseTweener : public engine::Component {
public:
    enum class Style { Once = 0, Loop = 1, Repeatedly = 2, PingPong = 3 };

    engine::Ease easeStyle = engine::Ease::Linear;
    bool IsStartRun = true;
    Style style = Style::Once;
    // Bound on the object; run (and then cleared) when a Once play ends.
    engine::Listeners<> OnCompleted;
    // What a Once play calls at its end; TweenAnim unless set.
    Callback<> OnComplete;

    // Runs every OnCompleted listener, then removes them all: a binding fires once.
    virtual void TweenAnim();
    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void PlayForward() {}
    virtual void PlayReverse() {}
    // Capture the target's current value into the start / end field.
    virtual void StartValue() {}
    virtual void EndValue() {}
    virtual void SetAlpha(float startalpha, float alpha, float animTime, Style style);
    // Every leg of every play passes through here.
    virtual void SetingTweener(engine::Tween& _tweener);

    // The authoring reset: both fields take the current value.
    void Reset() {
        StartValue();
        EndValue();
    }

protected:
    void awake() override;
    void start() override;

    template <class V>
    struct Channel {
        std::function<V()> get;
        std::function<void(V)> set;
        const engine::Object* target; // the tweens die with it
    };
    // One play: S, T, where a Loop's later legs start and end, where Repeatedly returns to.
    template <class V>
    struct Legs {
        V start, target, loopFrom, loopTo, back;
    };

    // Plays in `style` over `seconds` per leg; returns the first leg. With `unscaled`
    // every leg but the return leg of Repeatedly ignores the game's time scale.
    template <class V>
    engine::Tween play(const Channel<V>& channel, const Legs<V>& legs, float seconds, bool unscaled = false);

private:
    // A leg to `to`, from `from` or, without one, from the value it finds when it begins.
    template <class V>
    engine::Tween leg(const Channel<V>& channel, std::optional<V> from, V to, float seconds, bool unscaled,
                      float delay);
};

template <class V>
engine::Tween BaseTweener::leg(const Channel<V>& channel, std::optional<V> from, V to, float seconds,
                               bool unscaled, float delay) {
    std::function<V()> get = channel.get;
    if (from) get = [v = *from] { return v; };
    engine::Tween tween = engine::Runtime::get().tweens().to(channel.target, std::move(get), channel.set, to, seconds);
    tween.setUnscaled(unscaled).setDelay(delay);
    SetingTweener(tween);
    return tween;
}

template <class V>
engine::Tween BaseTweener::play(const Channel<V>& channel, const Legs<V>& legs, float seconds, bool unscaled) {
    const engine::Ref<BaseTweener> self(this);
    switch (style) {
    case Style::Once: {
        channel.set(legs.start);
        engine::Tween first = leg<V>(channel, legs.start, legs.target, seconds, unscaled, 0);
        first.onComplete([self] {
            if (self && self->OnComplete) self->OnComplete();
        });
        return first;
    }
    case Style::Loop: {
        channel.set(legs.start);
        engine::Tween first = leg<V>(channel, legs.start, legs.loopTo, seconds, unscaled, 0);
        leg<V>(channel, legs.loopFrom, legs.loopTo, seconds, unscaled, seconds).setLoops(-1);
        return first;
    }
    case Style::Repeatedly: {
        channel.set(legs.start);
        engine::Tween first = leg<V>(channel, legs.start, legs.target, seconds, unscaled, 0);
        if (!unscaled) {
            leg<V>(channel, legs.target, legs.back, seconds, false, seconds);
        } else {
            // The return leg keeps game time, so it can only start once the first one really ends.
            first.onComplete([self, channel, legs, seconds] {
                if (self) self->leg<V>(channel, legs.target, legs.back, seconds, false, 0);
            });
        }
        return first;
    }
    case Style::PingPong: {
        engine::Tween first = leg<V>(channel, std::nullopt, legs.target, seconds, unscaled, 0);
        leg<V>(channel, legs.target, legs.start, seconds, unscaled, seconds).setLoops(-1, engine::LoopType::Yoyo);
        return first;
    }
    }
    return {};
}

} // namespace CommonWorkFlow
