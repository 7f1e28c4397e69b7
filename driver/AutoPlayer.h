#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/PlayerProfile.h"
#include "driver/ScreenView.h"
#include "engine/time/Random.h"
#include "report/ProgressLog.h"

namespace driver {

class Driver;

// A player who knows only the screen: every decision is taken from the
// widget dump (what is drawn where, what it reads, what is greyed out) and
// acted on with the finger at the drawn positions, after a reaction time.
// The profile says how quick the player is, what they take (videos, events,
// resets) and when they play. In order, at each look: answer a dialog,
// follow the tutorial hand, level up, take a random event, unlock the line
// on offer, reset a full line, buy an upgrade; otherwise keep the top line
// busy (booster, swipes) or just wait. Between sessions the game is closed
// and opened again later on the device clock.
class AutoPlayer {
public:
    struct Options {
        const PlayerProfile* profile = nullptr; // attentive when none
        double hours = 2;                       // of play; time away comes on top
        double days = 0;                        // ends the run on the calendar as well (0: no limit)
        unsigned seed = 1;                      // the player's own choices: reaction times, videos
        // The game's unit suffixes, as a player learns them ("K", "M", ...);
        // filled in once the game has shown its first screen.
        const std::vector<std::string>* suffixes = nullptr;
        ProgressLog* log = nullptr;             // where the player's own counts go
        // After every frame, with the played and calendar seconds so far.
        std::function<void(double played, double calendar)> everyFrame;
        std::function<bool()> finished;         // asked between looks: the run has seen enough
    };

    AutoPlayer(Driver& driver, Options options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void play();
    double calendar() const { return played_ + away_; }

private:

    ScreenView look() const;
    void decide();
    bool answerDialog(const ScreenView& v);
    bool followGuide(const ScreenView& v);
    bool levelUp(const ScreenView& v);
    bool takeEvent(const ScreenView& v);
    bool unlockLine(const ScreenView& v);
    bool resetLine(const ScreenView& v);
    bool buyUpgrade(const ScreenView& v);
    void keepBusy(const ScreenView& v);
    void lookAround();
    void noteAffordable(const ScreenView& v);

    // Waits a reaction time, looks again and taps the button if it is still there.
    bool tapAfterReaction(const std::string& path);
    void tapNow(const Widget& w);
    void swipe(const Widget& panel);
    bool scrollToLine(int line);
    std::optional<engine::Rect> panelRect(const ScreenView& v, int line) const;
    bool watchesThis(const std::string& offer);
    void learnLines(const ScreenView& v);
    void endSession();
    double nextSessionIn();

    void onFrame();
    void wait(double seconds);

    Driver& driver_;
    Options options_;
    const PlayerProfile& profile_;
    engine::Random random_;
    ProgressLog scratch_; // when no log was given
    const std::vector<std::string> noSuffixes_;
    ProgressLog& log_;
    double played_ = 0, away_ = 0, sessionStart_ = 0, sessionLength_ = 0;
    double startOfDay_ = 0;     // calendar seconds of the first day's midnight
    double lastSwipe_ = -1e9, lastCharge_ = -1e9, lastLookAround_ = 0, lastAffordable_ = 0;
    double lastHand_ = -1e9;    // when the tutorial's hand was last seen
    std::size_t slot_ = 0;      // of the day's session times, the one being played
    int topLine_ = 1, nextLineLevel_ = 0;
    std::map<std::string, bool> videoDecisions_;   // per offer seen: watch it or not
    std::map<std::string, double> videoTried_;     // a video button tapped, and when
    std::map<std::string, double> dialogClosed_;   // a line's reset or rebirth button, when last opened
    bool eventShown_ = false, eventTaken_ = false;
};

} // namespace driver
