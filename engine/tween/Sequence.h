#pragma once
#include <functional>

#include "engine/tween/TweenOptions.h"

namespace engine {

class SequenceCore;

// Handle to a tween sequence: a timeline of tweens, gaps and callbacks. A
// sequence is built before its first advance; a tween added to it leaves the
// manager's list and is driven by the sequence from then on.
class Sequence final : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    // After everything placed so far.
    Sequence& append(const TweenHandle& tween);
    // Starts together with the last appended or inserted tween.
    Sequence& join(const TweenHandle& tween);
    Sequence& insert(float atSeconds, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

private:
    template <class F>
    Sequence& edit(F&& apply);
};

} // namespace engine
