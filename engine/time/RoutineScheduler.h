#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Component;
class Time;

// Keeps every suspended routine with what it waits for, and resumes the due
// ones in the frame's routine phase (or its end-of-frame phase).
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    void start(Component* owner, std::string name, Routine routine);
    void stop(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    bool running(const Component* owner, std::string_view name) const;
    std::size_t count() const;

    void resumeDue();        // frame phase: waits on frames, seconds and conditions
    void resumeEndOfFrame(); // last phase before destruction

    // Called by the wait awaiters of the routine being resumed.
    void park(std::coroutine_handle<> at, Wake wake);

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        Routine root;
        std::coroutine_handle<> resumeAt;
        Wake wake;
        std::int64_t armedFrame = 0;
        std::uint64_t armedSeq = 0;
        bool stopped = false;
    };

    bool due(const Entry& e, bool endOfFramePass, std::uint64_t passSeq) const;
    void resumeEntry(Entry& e, std::coroutine_handle<> at);
    void pass(bool endOfFramePass);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    std::uint64_t seq_ = 0;
    int passDepth_ = 0;
};

} // namespace engine
