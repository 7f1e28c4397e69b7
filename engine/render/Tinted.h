#pragma once
#include "engine/math/Color.h"

namespace engine {

// Anything with a colour that fade tweens may drive (images, texts, sprites).
class Tinted {
public:
    virtual ~Tinted() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
};

// Anything with a 0..1 fill that fill tweens may drive (filled images).
class Fillable {
public:
    virtual ~Fillable() = default;
    virtual float fillAmount() const = 0;
    virtual void setFillAmount(float amount) = 0;
};

} // namespace engine
