#pragma once
#include <memory>

namespace engine {

// Base of everything a scene owns. Its life token lets handles (Ref) notice
// destruction without owning the object.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

} // namespace engine
