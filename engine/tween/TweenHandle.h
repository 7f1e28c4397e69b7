#pragma once
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

// A weak handle to a tween or sequence. Once the tween has finished or was
// killed, every query reads "inactive" and every command does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    bool isActive() const { return live() != nullptr; }
    bool isPlaying() const;
    // Seconds since the tween was first advanced (delay included), and its whole length.
    float elapsed() const;
    float duration() const;
    int completedLoops() const;

    void pause() { setPlaying(false); }
    void play() { setPlaying(true); }
    // With complete, the tween first jumps to its end and runs onComplete; onKill runs either way.
    void kill(bool complete = false);
    void complete() { kill(true); }

    // Engine use: the tween itself while it lives.
    std::shared_ptr<TweenCore> lock() const;

protected:
    TweenCore* live() const;

private:
    void setPlaying(bool playing);
    // Commands on a tween inside a sequence belong to the sequence.
    static bool controllable(const TweenCore& core);

    std::weak_ptr<TweenCore> core_;
};

} // namespace engine
