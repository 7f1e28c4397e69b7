#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// A named animation: a function that poses a node at a time, plus events that
// fire as playback passes their times.
struct AnimationClip {
    struct Event {
        float time = 0;
        std::string name; // delivered to Component::onAnimationEvent
    };

    std::string name;
    float length = 1; // seconds
    bool loop = false;
    // When set, the state plays at the animator's speed times this float parameter.
    std::string speedParameter;
    std::function<void(Node&, float time)> sample; // may be empty: an events-only clip
    std::vector<Event> events;

    void addEvent(float time, std::string eventName) { events.push_back({time, std::move(eventName)}); }
};

} // namespace engine
