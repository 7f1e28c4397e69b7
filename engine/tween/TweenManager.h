#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Fillable;
class Node;
class Object;
class Runtime;
class Tinted;

// Owns and advances every tween (frame phase 6). Tweens start from the value
// they read on their first advance; the default ease is OutQuad (kDefaultEase).
//
// Timing: a tween created during a frame first advances in the next frame's
// tween phase; one created between frames advances in the next frame. At 60
// frames per second a 1 s tween so completes on the 60th frame after it was made,
// landing exactly on its end value. Tweens made or killed inside callbacks are safe.
// Every tween is bound to an object (node and component builders to that
// node or component, the others to the owner they are given): it dies
// silently when that object is destroyed. A null owner binds to nothing.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void advance(float dt, float unscaledDt);

    // --- value tweens through a getter and a setter, bound to their owner
    Tween to(const Object* owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween to(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween to(const Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween to(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
             float duration);
    // A value from `from` to `to`, handed to `set` on every step.
    Tween value(const Object* owner, float from, float to, float duration, std::function<void(float)> set);
    Tween value(const Object* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
    Tween value(const Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
    Tween value(const Object* owner, Color from, Color to, float duration, std::function<void(Color)> set);

    // --- node transforms (world = position in the scene, local = relative to the parent)
    Tween move(Node& node, Vec3 worldEnd, float duration);
    Tween moveX(Node& node, float worldX, float duration);
    Tween moveY(Node& node, float worldY, float duration);
    Tween moveLocal(Node& node, Vec3 localEnd, float duration);
    Tween moveLocalX(Node& node, float localX, float duration);
    Tween moveLocalY(Node& node, float localY, float duration);
    Tween scale(Node& node, Vec3 end, float duration);
    Tween scale(Node& node, float uniformEnd, float duration); // all three axes
    Tween rotate(Node& node, float worldDegrees, float duration);
    Tween rotateLocal(Node& node, float localDegrees, float duration);
    // --- colour alpha and fill amount; bound to the object when it is a scene object
    Tween fade(Tinted& tinted, float alpha, float duration);
    Tween fill(Fillable& fillable, float amount, float duration);

    // Also dies silently when a target of one of its tweens is destroyed.
    Sequence sequence(const Object* owner);

    // --- control; each returns how many tweens it affected
    int kill(int id, bool complete = false);
    int kill(std::string_view id, bool complete = false);
    int killTarget(const Object* target, bool complete = false);
    int killAll(bool complete = false);
    int complete(int id) { return kill(id, true); }
    int complete(std::string_view id) { return kill(id, true); }
    int pause(int id);
    int play(int id);

    bool isTweening(int id) const;
    bool isTweening(std::string_view id) const;
    bool isTweening(const Object* target) const;
    // Live top-level tweens and sequences (tweens inside a sequence are not counted).
    std::size_t count() const;

private:
    template <class T>
    Tween make(std::function<T()> get, std::function<void(T)> set, T end, float duration, const Object* target);
    template <class Handle>
    Handle add(std::shared_ptr<TweenCore> core);
    // One axis of a node's world or local position.
    Tween moveAxis(Node& node, bool world, float Vec3::*axis, float end, float duration);
    int killWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    template <class F>
    void forEachLive(F&& f) const;

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> created_; // joins active_ at the next advance
};

} // namespace engine
