#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks placed at times; appends go to the end of
// everything placed so far. Children are driven by the sequence only: their own
// delay shifts them and their loops play in place. On a sequence, Incremental
// loops behave like Restart.
class SequenceCore final : public TweenCore {
public:
    double cycleDuration() const override;

    // Each returns false (after logging why) when the request cannot be honoured.
    bool insert(double at, std::shared_ptr<TweenCore> tween);
    bool append(std::shared_ptr<TweenCore> tween) { return insert(cycleDuration(), std::move(tween)); }
    bool join(std::shared_ptr<TweenCore> tween) { return insert(lastAppendAt_, std::move(tween)); }
    void insertCallback(double at, std::function<void()> callback);
    void appendCallback(std::function<void()> callback) { insertCallback(cycleDuration(), std::move(callback)); }
    void appendInterval(double seconds);
    void prependInterval(double seconds);
    bool contains(const TweenCore* tween) const;
    // Its children's targets count as its own: its callbacks usually act on them.
    bool targetLost() const override;

protected:
    void render(double local, int cycle, bool reversed) override;
    void beginCycle(int cycle) override;
    void onDie() override;

private:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
        bool fired = false;
        double end() const { return at + (tween ? tween->fullDuration() : 0); }
    };
    bool editable() const;
    void place(Entry entry);

    std::vector<Entry> entries_; // sorted by start time, insertion order among equals
    double tail_ = 0;            // end of the last appended interval
    double lastAppendAt_ = 0;    // where a join goes
};

} // namespace engine
