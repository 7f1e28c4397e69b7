/*
 * Passes chained building calls on to the sequence's core. Each method wraps its work in a lambda
 * that edit runs only while the core is live; otherwise the call changes nothing, and the chain
 * still continues.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

template <class F>
Sequence& Sequence::edit(F&& apply) {
    // The cast is unchecked, so a Sequence must only ever refer to a SequenceCore.
    if (TweenCore* core = live()) apply(static_cast<SequenceCore&>(*core));
    return *this;
}

Sequence& Sequence::append(const TweenHandle& tween) {
    return edit([&](SequenceCore& s) { s.append(tween.lock()); });
}

Sequence& Sequence::join(const TweenHandle& tween) {
    return edit([&](SequenceCore& s) { s.join(tween.lock()); });
}

Sequence& Sequence::insert(float atSeconds, const TweenHandle& tween) {
    return edit([&](SequenceCore& s) { s.insert(atSeconds, tween.lock()); });
}

Sequence& Sequence::appendInterval(float seconds) {
    return edit([&](SequenceCore& s) { s.appendInterval(seconds); });
}

Sequence& Sequence::prependInterval(float seconds) {
    return edit([&](SequenceCore& s) { s.prependInterval(seconds); });
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // The callback is moved on only if the lambda runs.
    return edit([&](SequenceCore& s) { s.appendCallback(std::move(callback)); });
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    return edit([&](SequenceCore& s) { s.insertCallback(atSeconds, std::move(callback)); });
}

} // namespace engine
