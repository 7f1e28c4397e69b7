/*
 * Converts between RGB and hue, saturation, brightness, and blends in the latter space. FromColor
 * and ToColor use the same six 60 degree sectors, so they undo each other for channels within
 * 0..1, apart from rounding. Lerp works on hues in degrees through lerpAngle and wraps the result
 * back into one turn. Alpha passes through the conversions unchanged.
 */
#include "uikit/color/HSBColor.h"

#include <algorithm>
#include <cmath>

namespace CommonWorkFlow {

namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Degrees from `from` towards `to` the short way round; the result may leave 0..360.
float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * t;
}

} // namespace

HSBColor HSBColor::FromColor(engine::Color color) {
    const float r = color.r, g = color.g, bl = color.b;
    const float largest = std::max({r, g, bl});
    // Black has no hue or saturation, and returning here also avoids dividing by a zero maximum
    // below.
    if (largest <= 0) return {0, 0, 0, color.a};
    const float smallest = std::min({r, g, bl});
    const float range = largest - smallest;

    // Greys keep hue 0. For (1, 0, 0.5) red is largest and green is below blue, so the hue is -30
    // + 360 = 330 degrees; ToColor(330) ramps blue to (360 - 330) / 60 = 0.5 again.
    float degrees = 0;
    if (range > 0) {
        // Green first, then blue, then red: ties between channels resolve in this order.
        if (largest == g) degrees = 60 * (bl - r) / range + 120;
        else if (largest == bl) degrees = 60 * (r - g) / range + 240;
        else degrees = 60 * (g - bl) / range + (g < bl ? 360.0f : 0.0f);
    }
    return {degrees * 0.0027777778f, range / largest, largest, color.a};
}

engine::Color HSBColor::ToColor(HSBColor hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    // Without saturation the hue is never read, and all three channels equal the brightness.
    if (hsb.s != 0) {
        const float top = hsb.b;
        const float chroma = hsb.b * hsb.s;
        const float floor = hsb.b - chroma;
        const float degrees = hsb.h * 360.0f;
        // Each 60 degree sector holds one channel at the top, one at the floor and ramps the third.
        if (degrees < 60) r = top, g = floor + chroma * degrees / 60, bl = floor;
        else if (degrees < 120) r = floor + chroma * (120 - degrees) / 60, g = top, bl = floor;
        else if (degrees < 180) r = floor, g = top, bl = floor + chroma * (degrees - 120) / 60;
        else if (degrees < 240) r = floor, g = floor + chroma * (240 - degrees) / 60, bl = top;
        else if (degrees < 300) r = floor + chroma * (degrees - 240) / 60, g = floor, bl = top;
        else if (degrees <= 360) r = top, g = floor, bl = floor + chroma * (360 - degrees) / 60;
        else r = g = bl = 0;
    }
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(bl, 0.0f, 1.0f), hsb.a};
}

HSBColor HSBColor::Lerp(HSBColor a, HSBColor b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float h, s;
    // Black stores hue 0, which would otherwise pull the blend towards red. Black to full blue at
    // t = 0.5 keeps blue's hue and saturation and only halves the brightness.
    if (a.b == 0) {
        h = b.h, s = b.s;
    } else if (b.b == 0) {
        h = a.h, s = a.s;
    } else {
        if (a.s == 0) h = b.h;
        else if (b.s == 0) h = a.h;
        else {
            float degrees = std::fmod(lerpAngle(a.h * 360.0f, b.h * 360.0f, t), 360.0f);
            if (degrees < 0) degrees += 360.0f;
            h = degrees / 360.0f;
        }
        s = lerp(a.s, b.s, t);
    }
    return {h, s, lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

} // namespace CommonWorkFlow
