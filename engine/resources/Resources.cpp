/*
 * Keeps prefab builders, sprites and atlases in maps by name or path, and runs asset package
 * loads. Registering under a key already in use replaces the earlier entry; asking for a prefab,
 * sprite or atlas that is not there logs a line and gives null or an empty list. A package load
 * goes through fetch and then decode, which share one AssetRequest that finish closes. loadBundle
 * spreads these steps over frames, while loadBundleNow runs them before returning.
 */
#include "engine/resources/Resources.h"

#include <optional>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetUrl.h"
#include "engine/scene/Node.h"
#include "engine/storage/BoundedFile.h"
#include "engine/time/Routine.h"

namespace engine {

namespace {

// Closes a request on success and failure alike. isDone is set after the other fields, so code
// that sees it true finds bundle, error and progress settled.
void finish(AssetRequest& r, std::shared_ptr<AssetBundle> bundle, std::string error) {
    r.bundle = std::move(bundle);
    r.error = std::move(error);
    r.progress = 1;
    r.isDone = true;
    if (!r.error.empty()) Log::error("loadBundle " + r.url + ": " + r.error);
}

// First step of a load: the package's bytes, or a failed request.
std::optional<std::string> fetch(AssetRequest& r) {
    std::string error;
    if (const auto path = AssetUrl::toPath(r.url, error)) {
        if (auto bytes = BoundedFile::read(*path, FileKind::AssetPackage, error)) return bytes;
        // A read that gives no bytes and no error is taken as a missing file, so the request still
        // carries a message.
        if (error.empty()) error = "no such file: " + path->string();
    }
    finish(r, nullptr, std::move(error));
    return std::nullopt;
}

void decode(AssetRequest& r, std::string_view bytes) {
    std::string error;
    auto bundle = AssetBundle::decode(bytes, error);
    finish(r, std::move(bundle), std::move(error));
}

// Reading and decoding land on separate frames, as a real download would.
Routine loadSteps(std::shared_ptr<AssetRequest> request) {
    // The request is held by value, so the load can finish even if the caller drops its own
    // pointer.
    co_await nextFrame();
    const auto bytes = fetch(*request);
    // fetch has already finished the failed request, so there is nothing left to set.
    if (!bytes) co_return;
    request->progress = 0.5f;
    co_await nextFrame();
    decode(*request, *bytes);
}

// The template's placement was built as local values; turn them into the
// local values that give the same world placement under `parent`.
void keepTemplatePlacementInWorld(Node& node, const Node& parent) {
    const WorldPose& p = parent.worldPose();
    const Vec3 position = node.localPosition();
    // Undoes the parent's position, rotation and scale. Under an unrotated parent at (10, 0) with
    // scale 2, a template at (14, 0) with scale 1 gets local position (2, 0) and local scale 0.5.
    const Vec2 local = p.inverse(position.xy());
    const Vec3 scale = node.localScale();
    node.setLocalPosition({local.x, local.y, position.z - p.z});
    node.setLocalRotation(node.localRotation() - p.rotation);
    // A zero parent scale flattens that axis whatever the child has, so 0 stands in for the
    // impossible division. The pose carries no z scale, so that one passes through.
    node.setLocalScale({p.scale.x != 0 ? scale.x / p.scale.x : 0, p.scale.y != 0 ? scale.y / p.scale.y : 0, scale.z});
}

} // namespace

Resources::Resources(Runtime& runtime) : runtime_(runtime) {}
Resources::~Resources() = default;

void Resources::registerPrefab(std::string path, PrefabBuilder builder) {
    // Refusing empty builders here lets instantiate call what it finds without checking.
    if (!builder) {
        Log::error("Resources: prefab '" + path + "' registered without a builder");
        return;
    }
    if (prefabs_.contains(path)) Log::debug("Resources: prefab '" + path + "' replaced");
    prefabs_[std::move(path)] = std::move(builder);
}

bool Resources::hasPrefab(std::string_view path) const { return prefabs_.find(path) != prefabs_.end(); }

Node* Resources::instantiate(std::string_view path, Node* parent, bool worldPositionStays) {
    const auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        Log::error("Resources: no prefab at '" + std::string(path) + "'");
        return nullptr;
    }
    // Built out of every scene, so no component wakes before its siblings and
    // children exist; moving the finished tree into place wakes it in tree order.
    const std::unique_ptr<Node> staging = Node::createDetached(std::string(path));
    Node* node = nullptr;
    // A builder's std::exception becomes a log line and null; anything else thrown passes on to
    // the caller.
    try {
        node = it->second(staging.get());
    } catch (const std::exception& e) {
        Log::error("Resources: building prefab '" + std::string(path) + "' failed: " + e.what());
        return nullptr;
    }
    if (!node) {
        Log::error("Resources: the builder of prefab '" + std::string(path) + "' made no node");
        return nullptr;
    }
    // Has to come before setParent, whose false argument keeps the local values as they are.
    // Without a parent, local and world placement are the same, so nothing needs converting.
    if (parent && worldPositionStays) keepTemplatePlacementInWorld(*node, *parent);
    node->setParent(parent, false);
    return node;
}

void Resources::registerSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->name.empty()) {
        Log::error("Resources: a sprite needs a name");
        return;
    }
    // Copied because the key is moved into the map; moving sprite->name itself would leave the
    // sprite nameless.
    std::string name = sprite->name;
    sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Sprite> Resources::sprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    Log::warn("Resources: no sprite named '" + std::string(name) + "'");
    return nullptr;
}

void Resources::registerAtlas(std::string path, std::vector<std::shared_ptr<Sprite>> sprites) {
    // Nulls are dropped and the order kept, so users of loadAll need no null check. A list left
    // empty is still registered, and loadAll then returns it without a warning.
    std::erase(sprites, nullptr);
    atlases_[std::move(path)] = std::move(sprites);
}

std::vector<std::shared_ptr<Sprite>> Resources::loadAll(std::string_view path) const {
    const auto it = atlases_.find(path);
    // The list is a copy, but its sprites are shared with the atlas.
    if (it != atlases_.end()) return it->second;
    Log::warn("Resources: nothing under '" + std::string(path) + "'");
    return {};
}

std::shared_ptr<const AudioClip> Resources::audioClip(std::string_view name) const {
    return runtime_.audio().clip(name);
}

std::shared_ptr<AssetRequest> Resources::loadBundle(std::string url) {
    auto request = std::make_shared<AssetRequest>();
    request->url = std::move(url);
    // The scheduler owns the load; no component does, so no scene change cuts it short.
    runtime_.routines().start(nullptr, "loadBundle " + request->url, loadSteps(request));
    return request;
}

std::shared_ptr<AssetRequest> Resources::loadBundleNow(std::string url) {
    auto request = std::make_shared<AssetRequest>();
    request->url = std::move(url);
    // A failed fetch has finished the request too, so isDone is true on return either way.
    if (const auto bytes = fetch(*request)) decode(*request, *bytes);
    return request;
}

} // namespace engine
