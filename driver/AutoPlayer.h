#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "report/ProgressLog.h"

namespace engine {
class Node;
}
namespace driver {

class Driver;

// An attentive player: looks at the screen twice a second and does what a
// keen player would with it, through the driver's taps, holds and swipes
// only. In order: answers dialogs (watching the video where one doubles the
// reward), does what the tutorial hand points at, levels up, takes random
// events, unlocks the line on offer, takes video upgrades and line resets,
// buys the best upgrade (UpgradeRule), and
// otherwise keeps the top line's booster charged or swipes the belts. Every
// `playBeforeAway` seconds it closes the game and opens it `away` seconds
// later, to collect what was earned meanwhile. A fast player plays on the
// statistical floor (no items on the belts) in frames of `kFastFrame`.
class AutoPlayer {
public:
    // Long enough to run weeks in minutes. A swipe or a tap still takes whole
    // frames, and longer ones made a slower player than the physical one.
    static constexpr double kFastFrame = 1.0 / 30;

    struct Options {
        double hours = 2;              // of play; time away comes on top
        double playBeforeAway = 20 * 60;
        double away = 2 * 60 * 60;
        bool fast = false;
        std::function<void(const ProgressLog&)> progress; // called every played minute
    };

    AutoPlayer(Driver& driver, Options options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void play();
    const ProgressLog& log() const { return log_; }

private:
    void look(); // one look at the screen and the first thing worth doing
    bool answerDialog();
    bool followGuide();
    bool takeUnlockOffer();
    bool tapIfShown(const std::string& path);
    bool resetALine();
    bool buyUpgrade();
    void chargeOrSwipe();

    void swipe(int line);
    void scrollTo(float lineY);
    bool lineInView(int line) const;
    float lineY(int line) const;
    int topLine() const;
    engine::Node* enabledButton(const std::string& path) const;
    engine::Node* shownButton(const std::string& path) const;
    std::vector<engine::Node*> enabledButtons() const;
    std::vector<engine::Node*> shownButtons() const;

    void onFrame();
    void wait(double seconds);

    Driver& driver_;
    Options options_;
    ProgressLog log_;
    double played_ = 0, away_ = 0, sinceOpened_ = 0, nextSample_ = 60;
    BigInteger lastGold_, earnedThisMinute_;
    bool haveGold_ = false;
    double lastCharge_ = -1e9;
    int offerSeenLine_ = 0; // the unlock offer first seen, and when
    double offerSeenAt_ = 0;
};

} // namespace driver
