/*
 * Builds a Box2D polygon fixture from user-supplied points. createFixture() applies offset and
 * scale, reduces the points to a counter-clockwise hull, and either uses that hull or logs an
 * error and falls back to a box. Setting new points goes through rebuild().
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Positive when the path from o through a to b turns left, zero when the three are in line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Counter-clockwise convex hull (monotone chain). Points closer than Box2D's
// weld distance count as one, so the hull matches what Box2D would keep.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> p) {
    // The chain passes below depend on this order, by x and then by y.
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    constexpr float kWeld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> welded;
    for (b2Vec2 v : p)
        if (std::none_of(welded.begin(), welded.end(), [v](b2Vec2 w) { return b2DistanceSquared(v, w) < kWeld * kWeld; }))
            welded.push_back(v);
    // Too few distinct points for a hull; the caller reports the short result as a fault.
    if (welded.size() < 3) return welded;
    std::vector<b2Vec2> hull(2 * welded.size());
    std::size_t k = 0;
    // Popping on zero as well drops corners in the middle of an edge: of (0,0), (1,0), (2,0) the
    // middle one goes.
    for (b2Vec2 v : welded) { // lower chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], v) <= 0) --k;
        hull[k++] = v;
    }
    // The walk back starts at the second-last point, since the last already ends the lower chain.
    // The bound in lower keeps this pass from popping that chain.
    for (std::size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) { // upper chain
        while (k >= lower && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    hull.resize(k - 1); // the last point repeats the first
    return hull;
}

// Shoelace formula, positive for counter-clockwise input. The default unit square sums four
// crosses of 0.5 to 2 and returns 1.
float area(const std::vector<b2Vec2>& ccw) {
    float twice = 0;
    for (std::size_t i = 0; i < ccw.size(); ++i) twice += b2Cross(ccw[i], ccw[(i + 1) % ccw.size()]);
    return twice / 2;
}

} // namespace

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

b2Fixture* PolygonCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const {
    std::vector<b2Vec2> placed;
    // The offset is scaled too: point (0.5, 0.5) with offset (1, 0) and scale (2, 2) lands on (3,
    // 1). A negative scale reverses the winding, which the hull puts right.
    for (Vec2 p : points_) placed.push_back(toB2({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y}));
    const std::vector<b2Vec2> hull = placed.size() >= 3 ? convexHull(placed) : placed;
    const std::string where = "PolygonCollider2D on '" + node().path() + "': ";
    const char* fault = nullptr;
    if (points_.size() < 3) fault = "fewer than 3 points";
    else if (hull.size() < 3 || area(hull) < b2_linearSlop * b2_linearSlop) fault = "the points are collinear (no area)";
    else if (hull.size() > kMaxCorners) fault = "more than 8 corners";

    b2PolygonShape shape;
    if (fault) {
        Log::error(where + fault + ", using a 1 x 1 box instead");
        // SetAsBox takes half sizes; the lower limit keeps a zero scale from giving a box without
        // area.
        shape.SetAsBox(std::max(std::abs(scale.x) / 2, b2_linearSlop), std::max(std::abs(scale.y) / 2, b2_linearSlop),
                       toB2({offset().x * scale.x, offset().y * scale.y}), 0);
    } else {
        if (hull.size() < placed.size())
            Log::warn(where + "the points are not convex (or repeat), using their convex hull");
        shape.Set(hull.data(), static_cast<int32>(hull.size()));
    }
    // The definition is copied because the caller's is const. The local shape may go out of scope
    // afterwards, as CreateFixture clones it.
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

} // namespace engine
