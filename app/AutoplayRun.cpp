#include "app/AutoplayRun.h"

#include <iostream>

#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "driver/AutoPlayer.h"
#include "driver/Driver.h"
#include "floor/BeltScroll.h"
#include "report/Duration.h"

namespace {

// Long enough to run weeks in minutes. A swipe or a tap still takes whole
// frames, and longer ones made a slower player than the physical one.
constexpr double kFastFrame = 1.0 / 30;

// One line, rewritten in place every played minute.
void showProgress(const ProgressLog& log, double hours) {
    const auto& s = log.samples().back();
    std::cerr << "\rautoplay " << clockText(s.played) << " of " << clockText(hours * 3600) << " played, day "
              << int(s.calendar / 86400) << ", level " << s.level << ", " << s.lines << " lines, gold " << s.gold.size()
              << " digits   " << std::flush;
}

// The statistical floor in long frames, for as long as the run lasts.
class FastFloor {
public:
    FastFloor(driver::Driver& driver, bool on) : driver_(driver), on_(on) {
        if (!on_) return;
        BeltScroll::statisticalOnly = true;
        driver_.setFrameSeconds(kFastFrame);
    }
    ~FastFloor() {
        if (!on_) return;
        BeltScroll::statisticalOnly = false;
        driver_.setFrameSeconds(engine::Runtime::kHeadlessFrame);
    }
    FastFloor(const FastFloor&) = delete;
    FastFloor& operator=(const FastFloor&) = delete;

private:
    driver::Driver& driver_;
    bool on_;
};

// What the run measures, from the game state, outside the player: level and
// lines when they come, and a sample of the balance every played minute.
class RunRecorder {
public:
    RunRecorder(ProgressLog& log, double hours, bool showProgress) : log_(log), hours_(hours), showProgress_(showProgress) {}

    void frame(double played, double calendar) {
        const GameMgr* game = GameMgr::getInst();
        if (!game) return;
        // Earned is what the balance gained; spending only ever lowers it.
        if (haveGold_ && lastGold_ < game->gold) {
            const BigInteger gained = game->gold - lastGold_;
            earnedThisMinute_ = earnedThisMinute_ + gained;
            log_.addEarned(std::stod(gained.ToString()));
        }
        lastGold_ = game->gold;
        haveGold_ = true;
        if (const BeltScroll* floor = BeltScroll::getInst()) log_.setLinesInGame(floor->engineCount);
        log_.levelReached(game->level, played, calendar);
        log_.lineOpened(game->maxUnlockEngineID, played, calendar);
        if (played + 1e-9 < nextSample_) return;
        nextSample_ += 60;
        log_.addSample({played, calendar, game->level, game->getUnlockEngineNum(), game->gold.ToString(),
                        std::stod(earnedThisMinute_.ToString())});
        earnedThisMinute_ = BigInteger(0);
        if (showProgress_) showProgress(log_, hours_);
    }
    void restarted() { haveGold_ = false; } // a new game state: its first balance is no gain

    // The game's last line is open: levels and lines say nothing more.
    bool allLinesOpen() const { return log_.linesInGame() > 0 && !log_.lines().empty() && log_.lines().back().number >= log_.linesInGame(); }

private:
    ProgressLog& log_;
    double hours_;
    bool showProgress_;
    double nextSample_ = 60;
    BigInteger lastGold_, earnedThisMinute_;
    bool haveGold_ = false;
};

} // namespace

ProgressLog playAutoplay(driver::Driver& driver, const AutoplayRun& run) {
    const FastFloor fast(driver, run.fast);
    ProgressLog log;
    RunRecorder recorder(log, run.hours, run.showProgress);
    std::vector<std::string> suffixes;
    double away = 0;
    driver::AutoPlayer player(driver, {.profile = driver::PlayerProfile::named(run.profile),
                                       .hours = run.hours,
                                       .days = run.days,
                                       .seed = run.seed,
                                       .suffixes = &suffixes,
                                       .log = &log,
                                       .everyFrame = [&](double played, double calendar) {
                                           if (calendar - played > away) recorder.restarted(), away = calendar - played;
                                           recorder.frame(played, calendar);
                                           if (suffixes.empty())
                                               if (const GameDataMgr* data = GameDataMgr::getInst(); data && data->unitData)
                                                   suffixes = data->unitData->unitAllData;
                                       },
                                       .finished = [&] { return run.untilLastLine && recorder.allLinesOpen(); }});
    player.play();
    if (run.showProgress) std::cerr << "\n";
    return log;
}
