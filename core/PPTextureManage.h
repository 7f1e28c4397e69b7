#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
struct Sprite;
}

// Sprite atlases by resource path, read from the engine's resources once and
// kept. Screens ask it for one sprite of an atlas by name.
class PPTextureManage : public engine::Component {
public:
    using Atlas = std::vector<std::shared_ptr<engine::Sprite>>;

    // The cache on the node that registered itself last; null when there is none.
    static PPTextureManage* getInstance();

    // Loads every asset under `path` unless it is kept already.
    void LoadAtlasSprite(const std::string& path);
    // The sprite of that atlas, or null with a warning when it has none of that name.
    std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& path, std::string_view spriteName);
    void DeleteAtlas(const std::string& path);
    bool hasAtlas(const std::string& path) const { return m_pAtlasDic.contains(path); }

    // Atlases loaded when the cache starts, in this order.
    std::vector<std::string> preLoadsImgAtlas;

protected:
    void awake() override;
    void start() override;

private:
    inline static engine::Ref<engine::Node> m_pMainObject;
    inline static engine::Ref<PPTextureManage> m_pContainer;

    std::map<std::string, Atlas, std::less<>> m_pAtlasDic;
};
