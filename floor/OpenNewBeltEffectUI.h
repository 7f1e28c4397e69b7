#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
} // namespace engine

// The short banner over the screen when a line opens, showing its product.
class OpenNewBeltEffectUI : public engine::Component {
public:
    static constexpr const char* kAtlas = "emojiTexGroup";
    static constexpr float kLifeSeconds = 2.3f;
    static constexpr const char* kClip = "openNewBelt";

    engine::Animator* ani = nullptr;
    engine::Image* creamImg = nullptr;

    void init(int id);
    // The product template a line shows: lines past 40 reuse line 28's.
    static std::string productPath(int id);
};
