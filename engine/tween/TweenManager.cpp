/*
 * Builds tweens, steps the top-level ones each frame and offers bulk control by id or target.
 * Every builder ends in add, which stamps the current frame and queues the tween in created_; the
 * next advance moves it to active_ and steps it once the frame has changed. Killing only marks a
 * tween dead, and the entry is erased at the end of an advance, so callbacks can kill freely
 * during the loop. A tween taken into a sequence is skipped here and dropped from the list the
 * same way.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/render/Tinted.h"
#include "engine/scene/Node.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {}
TweenManager::~TweenManager() = default;

void TweenManager::advance(float dt, float unscaledDt) {
    active_.insert(active_.end(), created_.begin(), created_.end());
    created_.clear();
    const std::int64_t frame = runtime_.time().frameCount();
    // New tweens go to created_, so active_ keeps its size while callbacks run.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::shared_ptr<TweenCore> t = active_[i];
        // A tween made earlier in this same frame is already in active_ by now; the frame stamp
        // holds it back until the next one.
        if (t->dead() || t->nested() || t->createdFrame == frame) continue;
        // Checked before the step, so even a paused tween goes when its target does. No onKill
        // runs.
        if (t->targetLost()) {
            t->die(false);
            continue;
        }
        t->step(t->unscaled ? unscaledDt : dt);
        // onKill therefore also follows a natural end, after onComplete, and handles read inactive
        // from here on.
        if (t->completed()) t->die(true);
    }
    // Dropping a nested tween does not destroy it, as its sequence holds a reference of its own.
    std::erase_if(active_, [](const auto& t) { return t->dead() || t->nested(); });
}

template <class Handle>
Handle TweenManager::add(std::shared_ptr<TweenCore> core) {
    // Compared in advance to keep the tween from moving in the frame that made it.
    core->createdFrame = runtime_.time().frameCount();
    created_.push_back(core);
    return Handle(core);
}

template <class T>
Tween TweenManager::make(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                         const Object* target) {
    auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    // The binding is what protects setters that capture a raw pointer: seek returns early once the
    // target is lost, so they are not called on a destroyed object.
    core->bindTarget(target);
    return add<Tween>(std::move(core));
}

Tween TweenManager::to(const Object* owner, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return make<float>(std::move(get), std::move(set), end, duration, owner);
}
Tween TweenManager::to(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration) {
    return make<Vec2>(std::move(get), std::move(set), end, duration, owner);
}
Tween TweenManager::to(const Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration) {
    return make<Vec3>(std::move(get), std::move(set), end, duration, owner);
}
Tween TweenManager::to(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    return make<Color>(std::move(get), std::move(set), end, duration, owner);
}

Tween TweenManager::value(const Object* owner, float from, float to, float duration, std::function<void(float)> set) {
    // The getter returns a captured constant, so the start is fixed now instead of being read from
    // an object at the first advance.
    return make<float>([from] { return from; }, std::move(set), to, duration, owner);
}
Tween TweenManager::value(const Object* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set) {
    return make<Vec2>([from] { return from; }, std::move(set), to, duration, owner);
}
Tween TweenManager::value(const Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
    return make<Vec3>([from] { return from; }, std::move(set), to, duration, owner);
}
Tween TweenManager::value(const Object* owner, Color from, Color to, float duration, std::function<void(Color)> set) {
    return make<Color>([from] { return from; }, std::move(set), to, duration, owner);
}

Tween TweenManager::move(Node& node, Vec3 worldEnd, float duration) {
    Node* n = &node;
    return make<Vec3>([n] { return n->position(); }, [n](Vec3 p) { n->setPosition(p); }, worldEnd, duration, n);
}

// The pointer to member picks the axis, so one body serves x and y in both world and local space.
Tween TweenManager::moveAxis(Node& node, bool world, float Vec3::*axis, float end, float duration) {
    Node* n = &node;
    const auto get = [n, world] { return world ? n->position() : n->localPosition(); };
    return make<float>([get, axis] { return get().*axis; },
                       [n, world, get, axis](float v) {
                           // The whole position is read again on every write and just one axis
                           // replaced. A moveX and a moveY on the same node can thus run together,
                           // where a position stored at the start would make each undo the other.
                           Vec3 p = get();
                           p.*axis = v;
                           if (world) n->setPosition(p);
                           else n->setLocalPosition(p);
                       },
                       end, duration, n);
}

Tween TweenManager::moveX(Node& node, float worldX, float duration) { return moveAxis(node, true, &Vec3::x, worldX, duration); }
Tween TweenManager::moveY(Node& node, float worldY, float duration) { return moveAxis(node, true, &Vec3::y, worldY, duration); }

Tween TweenManager::moveLocal(Node& node, Vec3 localEnd, float duration) {
    Node* n = &node;
    return make<Vec3>([n] { return n->localPosition(); }, [n](Vec3 p) { n->setLocalPosition(p); }, localEnd,
                      duration, n);
}

Tween TweenManager::moveLocalX(Node& node, float localX, float duration) {
    return moveAxis(node, false, &Vec3::x, localX, duration);
}
Tween TweenManager::moveLocalY(Node& node, float localY, float duration) {
    return moveAxis(node, false, &Vec3::y, localY, duration);
}

Tween TweenManager::scale(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return make<Vec3>([n] { return n->localScale(); }, [n](Vec3 s) { n->setLocalScale(s); }, end, duration, n);
}

Tween TweenManager::scale(Node& node, float uniformEnd, float duration) {
    return scale(node, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween TweenManager::rotate(Node& node, float worldDegrees, float duration) {
    Node* n = &node;
    return make<float>([n] { return n->rotation(); }, [n](float r) { n->setRotation(r); }, worldDegrees, duration,
                       n);
}

Tween TweenManager::rotateLocal(Node& node, float localDegrees, float duration) {
    Node* n = &node;
    return make<float>([n] { return n->localRotation(); }, [n](float r) { n->setLocalRotation(r); }, localDegrees,
                       duration, n);
}

// Each step takes the current colour and replaces its alpha alone, so changes made to red, green
// or blue meanwhile survive. When the cast yields null the tween is bound to nothing, and the
// tinted object must then outlive it.
Tween TweenManager::fade(Tinted& tinted, float alpha, float duration) {
    Tinted* t = &tinted;
    return make<float>([t] { return t->color().a; }, [t](float a) { t->setColor(t->color().withAlpha(a)); }, alpha,
                       duration, dynamic_cast<const Object*>(t));
}

// Binds through the same kind of cast as fade, with the same lifetime rule when it yields null.
Tween TweenManager::fill(Fillable& fillable, float amount, float duration) {
    Fillable* f = &fillable;
    return make<float>([f] { return f->fillAmount(); }, [f](float v) { f->setFillAmount(v); }, amount, duration,
                       dynamic_cast<const Object*>(f));
}

// The owner may be null; the sequence can still be lost through the targets of its children.
Sequence TweenManager::sequence(const Object* owner) {
    auto core = std::make_shared<SequenceCore>();
    core->bindTarget(owner);
    return add<Sequence>(std::move(core));
}

// Visits both lists, so a tween is found even before its first advance. Children of sequences are
// passed over, which leaves them to their sequence. The callable must not create tweens, because
// it is handed a reference into a list that could reallocate.
template <class F>
void TweenManager::forEachLive(F&& f) const {
    for (const auto* list : {&active_, &created_})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (const auto& t = (*list)[i]; !t->dead() && !t->nested()) f(t);
}

int TweenManager::killWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Collected first: completing runs callbacks that may create or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> hits;
    forEachLive([&](const auto& t) {
        if (match(*t)) hits.push_back(t);
    });
    // A hit may already be dead here because an earlier hit's callback killed it. Both calls then
    // do nothing, but it still counts: if completing A kills B and both matched, the result is 2.
    for (const auto& t : hits) {
        if (complete) t->completeNow();
        t->die(true);
    }
    return static_cast<int>(hits.size());
}

int TweenManager::kill(int id, bool complete) {
    // Tweens without an id all carry kNoId, so without the second test asking for that value would
    // kill every one of them.
    return killWhere([id](const TweenCore& t) { return t.id == id && id != TweenCore::kNoId; }, complete);
}

int TweenManager::kill(std::string_view id, bool complete) {
    return killWhere([id](const TweenCore& t) { return !id.empty() && t.stringId == id; }, complete);
}

int TweenManager::killTarget(const Object* target, bool complete) {
    // A null target matches nothing; otherwise it would hit all unbound tweens. A sequence is
    // matched by its own owner, not by the targets of its children.
    return killWhere([target](const TweenCore& t) { return target && t.target() == target; }, complete);
}

int TweenManager::killAll(bool complete) {
    // Children are not matched themselves but die with their sequence, without their onKill.
    return killWhere([](const TweenCore&) { return true; }, complete);
}

int TweenManager::pause(int id) {
    int n = 0;
    forEachLive([&](const auto& t) {
        // Counts matches rather than changes, so a tween that was already paused is included.
        if (id != TweenCore::kNoId && t->id == id) t->playing = false, ++n;
    });
    return n;
}

int TweenManager::play(int id) {
    int n = 0;
    forEachLive([&](const auto& t) {
        if (id != TweenCore::kNoId && t->id == id) t->playing = true, ++n;
    });
    return n;
}

bool TweenManager::isTweening(int id) const {
    bool found = false;
    forEachLive([&](const auto& t) { found = found || (id != TweenCore::kNoId && t->id == id); });
    return found;
}

bool TweenManager::isTweening(std::string_view id) const {
    bool found = false;
    forEachLive([&](const auto& t) { found = found || (!id.empty() && t->stringId == id); });
    return found;
}

// Paused tweens and those still waiting for their first advance count as tweening too.
bool TweenManager::isTweening(const Object* target) const {
    bool found = false;
    forEachLive([&](const auto& t) { found = found || (target && t->target() == target); });
    return found;
}

// Walks both lists each time, since they can still hold dead or nested entries that their sizes
// would include.
std::size_t TweenManager::count() const {
    std::size_t n = 0;
    forEachLive([&](const auto&) { ++n; });
    return n;
}

} // namespace engine
