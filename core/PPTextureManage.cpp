/*
 * Keeps whole atlases in a map by resource path and searches each one linearly by sprite name.
 * Start and the one-argument load fill the map. The two-argument load looks there first and falls
 * back to the resources, and after DeleteAtlas the next load reads the path again.
 */
#include "core/PPTextureManage.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"

namespace {

std::shared_ptr<engine::Sprite> named(const PPTextureManage::Atlas& atlas, std::string_view name) {
    for (const auto& sprite : atlas)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

} // namespace

PPTextureManage* PPTextureManage::getInstance() {
    // Looked up once and then reused; until some awake has set the node, the result stays null.
    if (!m_pContainer && m_pMainObject) m_pContainer = m_pMainObject->getComponent<PPTextureManage>();
    return m_pContainer.get();
}

void PPTextureManage::awake() {
    m_pMainObject = &node();
    m_pContainer = nullptr; // found again from the new node on first use
    m_pAtlasDic.clear();
}

void PPTextureManage::start() {
    for (const auto& path : preLoadsImgAtlas) LoadAtlasSprite(path);
}

void PPTextureManage::LoadAtlasSprite(const std::string& path) {
    if (m_pAtlasDic.contains(path)) return;
    m_pAtlasDic.emplace(path, engine::Runtime::get().resources().loadAll(path));
}

std::shared_ptr<engine::Sprite> PPTextureManage::LoadAtlasSprite(const std::string& path, std::string_view spriteName) {
    if (auto kept = m_pAtlasDic.find(path); kept != m_pAtlasDic.end())
        if (auto sprite = named(kept->second, spriteName)) return sprite;
    // Not kept, or kept without that sprite: ask the resources again.
    Atlas atlas = engine::Runtime::get().resources().loadAll(path);
    auto sprite = named(atlas, spriteName);
    // An atlas already kept under this path stays as it was, so a reload made for a missing name
    // serves this call only.
    m_pAtlasDic.try_emplace(path, std::move(atlas));
    if (!sprite) engine::Log::warn("图片名:" + std::string(spriteName) + ";在图集中找不到");
    return sprite;
}

void PPTextureManage::DeleteAtlas(const std::string& path) {
    if (auto kept = m_pAtlasDic.find(path); kept != m_pAtlasDic.end()) m_pAtlasDic.erase(kept);
}
