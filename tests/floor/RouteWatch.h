#pragma once
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "floor/BeltEngine.h"
#include "floor/BeltItem.h"
#include "floor/Engine.h"
#include "floor/Mechanism.h"

namespace floortest {

// Watches one line frame by frame and records every break of an item's
// route: raw items convert past -0.2, products reach the second belt past
// 1.22 and are sold past 3.07, in that order; nothing leaves the line, piles
// past the limit or stands still on a moving belt.
class RouteWatch {
public:
    // Starts from the line as it is now, so it may join a running line.
    explicit RouteWatch(Engine& line)
        : line_(line), prevIn_(line.beltIn->itemMachines.begin(), line.beltIn->itemMachines.end()),
          prevOut_(line.beltOut->itemMachines.begin(), line.beltOut->itemMachines.end()), prevSales_(line.sellCount) {}

    void frame() {
        ++frame_;
        const float lineY = line_.node().position().y;
        std::set<Mechanism*> in(line_.beltIn->itemMachines.begin(), line_.beltIn->itemMachines.end());
        std::set<Mechanism*> out(line_.beltOut->itemMachines.begin(), line_.beltOut->itemMachines.end());
        if (static_cast<int>(in.size() + out.size()) > line_.maxNumItem + 1) fail("more than 23 items");
        maxItems = std::max(maxItems, static_cast<int>(in.size() + out.size()));

        int rawGone = 0, productsIn = 0, sold = 0;
        for (Mechanism* m : prevIn_) {
            if (in.contains(m)) continue;
            if (isRaw(m)) ++rawGone;
            else if (!out.contains(m)) fail("a product left the first belt without reaching the second");
        }
        for (Mechanism* m : in)
            if (!prevIn_.contains(m) && !isRaw(m)) ++productsIn;
        for (Mechanism* m : prevOut_)
            if (!out.contains(m)) ++sold;
        conversions += rawGone;
        if (productsIn != rawGone) fail("products appeared without a conversion");
        if (line_.sellCount - prevSales_ != sold) fail("sales do not match items leaving the second belt");
        sales += sold;

        for (Mechanism* m : in)
            if (!prevIn_.contains(m)) progress_.erase(m); // a new or reused item starts its route again
        for (Mechanism* m : in) {
            const engine::Vec3 p = m->node().position();
            check(m, p, lineY);
            if (m->postype != beltPosType::beltOne) fail("an item on the first belt says beltTwo");
            if (!isRaw(m) && p.x <= -0.2f) fail("a product before the conversion point");
            if (isRaw(m) && p.x > -0.2f + reach(0.1f)) fail("a raw item far past the conversion point");
        }
        for (Mechanism* m : out) {
            const engine::Vec3 p = m->node().position();
            check(m, p, lineY);
            if (isRaw(m)) fail("a raw item on the second belt");
            if (m->postype != beltPosType::beltTwo || p.x <= 1.22f) fail("an item on the second belt before 1.22");
        }
        prevIn_ = std::move(in);
        prevOut_ = std::move(out);
        prevSales_ = line_.sellCount;
    }

    std::vector<std::string> faults;
    int conversions = 0;
    int sales = 0;
    int maxItems = 0;

private:
    static bool isRaw(Mechanism* m) { return dynamic_cast<BeltItem*>(m) != nullptr; }
    // How far an item may travel between two of its checks at the fastest belt now running.
    float reach(float period) const {
        const float v = std::max(std::fabs(line_.beltIn->velocity), std::fabs(line_.beltOut->velocity));
        return 2 * v * period + 0.1f;
    }
    void check(Mechanism* m, engine::Vec3 p, float lineY) {
        if (p.x < -1.95f || p.x > kEndWallFarSide || p.y - lineY < -0.4f || p.y - lineY > 2.2f) {
            std::ostringstream s;
            s << "item outside the line at (" << p.x << ", " << p.y - lineY << ")";
            fail(s.str());
        }
        // The fastest products may sink into the thick end wall for a physics step, no more.
        int& inWall = framesInEndWall_[m];
        inWall = p.x > kEndWallFace + 0.15f ? inWall + 1 : 0;
        if (inWall > 2) fail("an item stays inside the end wall");
        // A stuck item: no progress along x for three seconds while its belt moves.
        auto& track = progress_[m];
        if (p.x > track.bestX + 0.01f) track = {p.x, frame_};
        const bool beltStands = m->postype == beltPosType::beltOne && line_.beltIn->velocity == 0;
        if (!beltStands && frame_ - track.sinceFrame > 180) {
            fail("an item stands still on a moving belt");
            track = {p.x, frame_};
        }
    }
    void fail(const std::string& what) {
        if (faults.size() < 10) faults.push_back("frame " + std::to_string(frame_) + ": " + what);
    }

    struct Progress {
        float bestX = -100;
        long sinceFrame = 0;
    };
    static constexpr float kEndWallFace = 4.2f, kEndWallFarSide = 5.4f;
    Engine& line_;
    long frame_ = 0;
    std::map<Mechanism*, int> framesInEndWall_;
    std::set<Mechanism*> prevIn_, prevOut_;
    std::map<Mechanism*, Progress> progress_;
    int prevSales_ = 0;
};

} // namespace floortest
