#pragma once
#include <cstddef>
#include <memory>

namespace engine {
struct Sprite;
}

// What the floor asks of the screen manager above it: the banner of a newly
// unlocked line, the top bar's profit text, and the sprites the line panels
// borrow from the screens.
class ScreenManagerSeam {
public:
    static constexpr const char* seamName = "screen manager";
    virtual ~ScreenManagerSeam() = default;

    virtual void createNewBeltEffect(int /*id*/) {}
    // The reset bonus changed.
    virtual void UpdateProfitText() {}
    // Null when the screens have no sprite at `index`.
    virtual std::shared_ptr<const engine::Sprite> getBoosterSprite(std::size_t /*index*/) { return nullptr; }
    virtual std::shared_ptr<const engine::Sprite> getResetLevelSprite(std::size_t /*index*/) { return nullptr; }
};
