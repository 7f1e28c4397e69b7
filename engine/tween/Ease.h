#pragma once

namespace engine {

// Easing curves: each maps progress 0..1 to eased progress, with f(0) = 0 and
// f(1) = 1 exactly (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The curve a tween uses unless told otherwise: quick start, soft landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float applyEase(Ease ease, float t);
const char* easeName(Ease ease);

} // namespace engine
