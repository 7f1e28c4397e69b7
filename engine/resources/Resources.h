#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetRequest.h"

namespace engine {

class Node;
class Runtime;
struct AudioClip;
struct Sprite;

// What the game loads by name or path: prefab builders ("Prefabs/UI/setUI"),
// sprites, sprite atlases, audio clips, and asset packages by URL.
class Resources {
public:
    // Builds a template's node tree as a child of `parent` (a scene root when null) and returns its root.
    using PrefabBuilder = std::function<Node*(Node* parent)>;

    explicit Resources(Runtime& runtime);
    ~Resources();

    // --- prefabs
    void registerPrefab(std::string path, PrefabBuilder builder);
    bool hasPrefab(std::string_view path) const;
    // A fresh copy of the template under `parent`. The template's own placement is
    // its local placement, or its world placement with worldPositionStays.
    // Null (and an error line) for an unknown path or a failing builder.
    Node* instantiate(std::string_view path, Node* parent = nullptr, bool worldPositionStays = false);

    // --- sprites and atlases
    void registerSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> sprite(std::string_view name) const;
    // An atlas is every sprite kept under one resource path.
    void registerAtlas(std::string path, std::vector<std::shared_ptr<Sprite>> sprites);
    // Every asset under `path`: the atlas's sprites, in registration order; empty when nothing is there.
    std::vector<std::shared_ptr<Sprite>> loadAll(std::string_view path) const;

    // --- audio clips (kept by the audio system; here so loading code has one place to ask)
    std::shared_ptr<const AudioClip> audioClip(std::string_view name) const;

    // --- asset packages
    // Completes over the next frames (read, then decode), so a routine can
    // `co_await waitUntil([&] { return request->isDone; })`.
    std::shared_ptr<AssetRequest> loadBundle(std::string url);
    // The same load finished before returning, for tools and tests.
    std::shared_ptr<AssetRequest> loadBundleNow(std::string url);

private:
    Runtime& runtime_;
    std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::vector<std::shared_ptr<Sprite>>, std::less<>> atlases_;
};

} // namespace engine
