#include "engine/backend/sdl/QuadGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Polygon = std::vector<Vec2>; // convex, in the quad's unit square

// Past this many whole-number crossings the texture is not repeated (its
// coordinates are clamped): such a quad is a mistake, and cutting it up
// would cost a lot.
constexpr int kMaxRepeats = 64;

// Keeps the part of `poly` where (axis value) is on the `below` side of `at`.
Polygon clipAt(const Polygon& poly, bool alongS, float at, bool below) {
    Polygon out;
    auto value = [&](Vec2 p) { return alongS ? p.x : p.y; };
    auto inside = [&](Vec2 p) { return below ? value(p) <= at : value(p) >= at; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            float t = (at - value(a)) / (value(b) - value(a));
            out.push_back(Vec2::lerp(a, b, t));
        }
    }
    return out.size() >= 3 ? out : Polygon{};
}

// Splits every polygon wherever the texture coordinate along one axis,
// running from c0 (at 0) to c1 (at 1), crosses a whole number.
std::vector<Polygon> splitAtWholeNumbers(std::vector<Polygon> polys, bool alongS, float c0, float c1) {
    float lo = std::min(c0, c1), hi = std::max(c0, c1);
    float first = std::floor(lo) + 1;
    if (hi - lo < 1e-6f || hi - first > kMaxRepeats) return polys;
    for (float k = first; k < hi; k += 1) {
        float at = (k - c0) / (c1 - c0);
        std::vector<Polygon> next;
        for (const auto& p : polys) {
            for (bool below : {true, false}) {
                Polygon part = clipAt(p, alongS, at, below);
                if (!part.empty()) next.push_back(std::move(part));
            }
        }
        polys = std::move(next);
    }
    return polys;
}

Vec2 boundaryPoint(float angle) {
    Vec2 dir{std::cos(angle), std::sin(angle)};
    float scale = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2{0.5f, 0.5f} + dir * scale;
}

// The filled part of a radial fill: triangles from the centre, sweeping from
// the origin side, with an extra point at every square corner passed.
std::vector<Polygon> radialFan(float amount, int origin, bool clockwise) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
    float start = startAngles[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * pi * (clockwise ? -1 : 1);
    std::vector<float> angles{start};
    float step = pi / 2;
    float corner = clockwise ? std::floor((start - pi / 4) / step) * step + pi / 4
                             : std::ceil((start - pi / 4) / step) * step + pi / 4;
    if (std::abs(corner - start) < 1e-5f) corner += clockwise ? -step : step;
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += clockwise ? -step : step)
        angles.push_back(corner);
    angles.push_back(start + sweep);

    std::vector<Polygon> fan;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        fan.push_back({{0.5f, 0.5f}, boundaryPoint(angles[i]), boundaryPoint(angles[i + 1])});
    return fan;
}

std::vector<Polygon> filledArea(const DrawQuad& q) {
    float a = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (q.fill == FillMethod::None || a >= 1) return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    if (a <= 0) return {};
    bool fromFar = q.fillOrigin == 1;
    switch (q.fill) {
    case FillMethod::Horizontal:
        return {fromFar ? Polygon{{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}} : Polygon{{0, 0}, {a, 0}, {a, 1}, {0, 1}}};
    case FillMethod::Vertical:
        return {fromFar ? Polygon{{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}} : Polygon{{0, 0}, {1, 0}, {1, a}, {0, a}}};
    case FillMethod::Radial360: return radialFan(a, q.fillOrigin, q.fillClockwise);
    case FillMethod::None: break;
    }
    return {};
}

Vec2 onQuad(const DrawQuad& q, Vec2 st) {
    Vec2 bottom = Vec2::lerp(q.corners[0], q.corners[1], st.x);
    Vec2 top = Vec2::lerp(q.corners[3], q.corners[2], st.x);
    return Vec2::lerp(bottom, top, st.y);
}

} // namespace

void QuadGeometry::append(const DrawQuad& quad, float screenHeight, std::vector<SDL_Vertex>& out) {
    std::vector<Polygon> polys = filledArea(quad);
    // Texture coordinate at s = 0 and 1 (u), and at t = 0 (bottom) and 1 (top) (v).
    float u0 = quad.uvMin.x, u1 = quad.uvMax.x, v0 = quad.uvMax.y, v1 = quad.uvMin.y;
    if (quad.texture) {
        polys = splitAtWholeNumbers(std::move(polys), true, u0, u1);
        polys = splitAtWholeNumbers(std::move(polys), false, v0, v1);
    }
    SDL_Color color = toSdl(quad.grey ? greyed(quad.color) : quad.color);
    for (const auto& poly : polys) {
        Vec2 centre{};
        for (Vec2 p : poly) centre += p;
        centre = centre / static_cast<float>(poly.size());
        // The copy of the texture this piece lies in.
        float tileU = std::floor(u0 + (u1 - u0) * centre.x), tileV = std::floor(v0 + (v1 - v0) * centre.y);
        auto vertex = [&](Vec2 st) {
            Vec2 p = onQuad(quad, st);
            SDL_Vertex v{{p.x, screenHeight - p.y}, color, {0, 0}};
            // Clamped against rounding: SDL's software renderer drops triangles sampling past 1.
            if (quad.texture)
                v.tex_coord = {std::clamp(u0 + (u1 - u0) * st.x - tileU, 0.0f, 1.0f),
                               std::clamp(v0 + (v1 - v0) * st.y - tileV, 0.0f, 1.0f)};
            return v;
        };
        for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
            out.push_back(vertex(poly[0]));
            out.push_back(vertex(poly[i]));
            out.push_back(vertex(poly[i + 1]));
        }
    }
}

SDL_Color QuadGeometry::toSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color QuadGeometry::greyed(Color c) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {luma, luma, luma, c.a};
}

} // namespace engine
