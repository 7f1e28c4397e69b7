#include "driver/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "driver/Driver.h"

namespace driver {

namespace {

constexpr double kLookEvery = 0.5;       // a glance at the screen when nothing was done
constexpr double kLoading = 4;           // the loading screen before the play scene
constexpr double kBoosterHold = 3;       // one charge of the booster gauge
constexpr double kBoosterRest = 10;      // between charges the player swipes
constexpr double kSwipe = 0.2;           // one stroke across a belt
constexpr double kVideoPatience = 15;    // a video tried that long ago and the dialog still up: take it plain
constexpr double kShortestAway = 600;    // between two sessions, at the least
constexpr double kLookAroundEvery = 300; // the lower lines are looked over every five minutes
constexpr double kReconsider = 60;       // a reset or rebirth dialog closed unpaid is opened again after this
constexpr double kStall = 600;           // this long with nothing affordable is a stall
constexpr double kTutorialSwipes = 60;   // the hand showed a swipe this recently: keep swiping
constexpr double kLearnerSwipes = 2;     // a second, while the tutorial is fresh
constexpr int kMostBuysPerLook = 25;     // a burst of upgrades, then look again
constexpr float kGuideReach = 150;       // pixels from the hand's ring to what it points at
constexpr float kLineSpacing = 360;      // pixels between two lines' panels, before it is measured
constexpr float kFloorLow = 150, kFloorHigh = 1450, kFloorMiddle = 700; // where lines are comfortably seen
constexpr float kLongestScroll = 700;    // one vertical drag stays on screen
constexpr float kScrollX = 120;          // the floor's left margin: no buttons there
// A lower line's upgrade is bought only if it costs this little next to the top line's cheapest.
constexpr double kLowerLineShare = -1;   // log10: a tenth

constexpr std::string_view kLevelUp = "GameUIMgr/topPanelUI/upBtn";
constexpr std::string_view kVideoLevelUp = "GameUIMgr/topPanelUI/adsUpBtn";
constexpr std::string_view kEvent = "GameUIMgr/eventUI/eventBtn";
constexpr std::string_view kOfflinePanel = "GameUIMgr/uIOfflinePanel/";
constexpr std::string_view kResetPanel = "GameUIMgr/uIResetPanel/";
constexpr std::string_view kRebirthPanel = "GameUIMgr/uIRebirthPanel/";
constexpr std::string_view kWaitOverlay = "GameUIMgr/LoadingADSPanel";

// Dialog answers, best first: a video that multiplies the reward before the
// plain collect, agreeing before closing.
constexpr std::array<std::string_view, 13> kDialogAnswers = {
    "AdsButton",   "RebirthButton", "GoldButton", "CollectButton", "collectBtn",   "agreeBtn",    "okBtn",
    "sureButton",  "nextTimeBtn",   "refuseBtn",  "CancelButton",  "CloseButton",  "closeBtn"};
// What a player leaves alone: settings, store and rating links, cheats.
constexpr std::array<std::string_view, 11> kNeverTapped = {
    "setBtn",    "CheatBtn",    "deleteBtn",   "quitBtn",     "moreBtn",       "manageBtn",
    "secretBtn", "languageBtn", "continueBtn", "dianzhanBtn", "commentSendBtn"};
constexpr std::array<std::string_view, 4> kVideoButtons = {"AdsButton", "RebirthButton", "adsBtn", "adsUpBtn"};
constexpr std::array<std::string_view, 3> kUpgradeAxes = {"earnUI", "productivityUI", "beltUI"};

bool oneOf(std::string_view name, auto const& list) { return std::find(list.begin(), list.end(), name) != list.end(); }

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Line upgrades (one level or ten), the unlock, the level-up, a reset's gold
// button (enabled only when the balance pays it).
bool isPurchase(const Widget& w) {
    constexpr std::array<std::string_view, 4> kPurchases = {"upBtn", "upBtnMore", "moneyBtn", "GoldButton"};
    return oneOf(w.name(), kPurchases);
}

// A full line's reset or rebirth button: a video pays for it, so it is
// something to do for a player who watches them.
bool isVideoOffer(const Widget& w) { return w.name() == "resetButton" || w.name() == "rebirthButton"; }

} // namespace

AutoPlayer::AutoPlayer(Driver& driver, Options options)
    : driver_(driver), options_(std::move(options)),
      profile_(options_.profile ? *options_.profile : *PlayerProfile::named("attentive")), random_(options_.seed),
      log_(options_.log ? *options_.log : scratch_) {
    driver_.setFrameHook([this] { onFrame(); });
    if (!profile_.sessionHours.empty()) startOfDay_ = -profile_.sessionHours.front() * 3600;
}

AutoPlayer::~AutoPlayer() { driver_.setFrameHook(nullptr); }

void AutoPlayer::play() {
    wait(kLoading);
    const double end = options_.hours * 3600;
    sessionLength_ = profile_.sessionMinutes * 60;
    log_.tally().sessions = 1;
    while (played_ < end && !driver_.quit()) {
        if (options_.days > 0 && calendar() >= options_.days * 86400) break;
        if (options_.finished && options_.finished()) break;
        if (played_ - sessionStart_ >= sessionLength_) {
            endSession();
            continue;
        }
        const double before = played_;
        decide();
        if (played_ == before) wait(kLookEvery); // nothing took time: look again a moment later
    }
}

// The game is closed and opened again when the player's day brings them back.
void AutoPlayer::endSession() {
    if (eventShown_ && !eventTaken_) ++log_.tally().eventsMissed;
    eventShown_ = eventTaken_ = false;
    const double away = nextSessionIn();
    if (const auto level = look().level()) log_.cutShort(*level); // the time away pays into it
    driver_.restartAfter(away);
    away_ += away;
    log_.noteAway(away);
    ++log_.tally().sessions;
    sessionStart_ = played_;
    const double jitter = profile_.sessionHours.empty() ? 0 : 0.2;
    sessionLength_ = profile_.sessionMinutes * 60 * random_.range(float(1 - jitter), float(1 + jitter));
    wait(kLoading);
}

// The next of the day's session times after the one just played, a little early or late.
double AutoPlayer::nextSessionIn() {
    if (profile_.sessionHours.empty()) return profile_.awayMinutes * 60;
    const auto& hours = profile_.sessionHours;
    ++slot_;
    const double day = std::floor(double(slot_) / double(hours.size()));
    const double jitter = profile_.jitterMinutes * 60 * random_.range(-1.0f, 1.0f);
    const double start = startOfDay_ + day * 86400 + hours[slot_ % hours.size()] * 3600 + jitter;
    return std::max(kShortestAway, start - calendar());
}

ScreenView AutoPlayer::look() const { return ScreenView(driver_.widgets(), options_.suffixes ? *options_.suffixes : noSuffixes_); }

void AutoPlayer::decide() {
    const ScreenView v = look();
    learnLines(v);
    noteAffordable(v);
    if (answerDialog(v) || followGuide(v) || levelUp(v) || takeEvent(v) || unlockLine(v) || resetLine(v) || buyUpgrade(v))
        return;
    if (profile_.looksAround && played_ - lastLookAround_ >= kLookAroundEvery) return lookAround();
    keepBusy(v);
}

// The highest unlocked line seen so far, and the level the next one needs ("LV 7" on its lock).
void AutoPlayer::learnLines(const ScreenView& v) {
    for (int line : v.linesInView()) {
        if (line > topLine_ && v.shown(linePanel(line) + "upBtnTr")) topLine_ = line;
        if (line == topLine_ + 1)
            if (const auto lock = v.text(linePanel(line) + "lock/Text")) {
                const auto digits = lock->find_first_of("0123456789");
                if (digits != std::string::npos) nextLineLevel_ = std::atoi(lock->c_str() + digits);
            }
    }
}

// A stall is ten minutes of play or more with nothing affordable in sight.
void AutoPlayer::noteAffordable(const ScreenView& v) {
    const bool videos = profile_.watchesVideos();
    const bool any = std::any_of(v.widgets().begin(), v.widgets().end(), [videos](const Widget& w) {
        return w.visible && w.interactable.value_or(false) && (isPurchase(w) || (videos && isVideoOffer(w)));
    });
    if (!any) return;
    const double waited = played_ - lastAffordable_;
    if (waited >= kStall) ++log_.tally().stalls;
    log_.tally().longestStall = std::max(log_.tally().longestStall, waited);
    lastAffordable_ = played_;
}

bool AutoPlayer::watchesThis(const std::string& offer) {
    if (profile_.videoChance <= 0) return false;
    if (profile_.videoChance >= 1) return true;
    auto [it, fresh] = videoDecisions_.try_emplace(offer, false);
    if (fresh) it->second = random_.value() < profile_.videoChance;
    return it->second;
}

bool AutoPlayer::answerDialog(const ScreenView& v) {
    if (v.shown(kWaitOverlay)) {
        wait(kLookEvery); // waiting for the video to come
        return true;
    }
    for (std::string_view answer : kDialogAnswers)
        for (const Widget* b : v.buttonsNamed(answer)) {
            if (!b->path.starts_with("GameUIMgr/")) continue;
            const bool video = oneOf(answer, kVideoButtons);
            if (video) {
                const auto tried = videoTried_.find(b->path);
                if (tried != videoTried_.end() && played_ - tried->second < kVideoPatience) continue;
                if (!watchesThis(parentOf(b->path) + "@" + std::to_string(log_.tally().sessions))) continue;
            }
            const std::string path = b->path;
            std::optional<double> paid;
            if (path.starts_with(kOfflinePanel)) paid = v.amount(path + "/BG/MoneyText");
            if (!tapAfterReaction(path)) return true;
            if (video) videoTried_[path] = played_, ++log_.tally().videos;
            if (path.starts_with(kResetPanel) && (video || answer == "GoldButton")) ++log_.tally().resets;
            if (path.starts_with(kRebirthPanel) && answer == "RebirthButton") ++log_.tally().rebirths;
            if (paid) {
                ++log_.tally().offlineCollections;
                log_.tally().offlineGold += std::pow(10.0, *paid);
            }
            return true;
        }
    return false;
}

// The hand points at a control, or hangs under a line to ask for a swipe.
bool AutoPlayer::followGuide(const ScreenView& v) {
    const Widget* hand = nullptr;
    for (const Widget& w : v.widgets())
        if (w.visible && w.name() == "hand" && w.path.find("guideClone/") != std::string::npos) hand = &w;
    if (!hand) return false;
    lastHand_ = played_;
    const std::string clone = parentOf(hand->path);
    const Widget* ring = v.shown(clone + "/ring");
    const engine::Vec2 at = (ring ? ring : hand)->rect.center();
    const Widget* nearest = nullptr;
    float best = kGuideReach;
    for (const Widget& w : v.widgets()) {
        if (!w.visible || !w.interactable.value_or(false) || w.type != "Button" || oneOf(w.name(), kNeverTapped)) continue;
        if (const float d = distance(w.rect.center(), at); d < best) best = d, nearest = &w;
    }
    if (nearest) return tapAfterReaction(nearest->path), true;
    const auto line = lineOf(clone);
    const auto panel = panelRect(v, line && clone.ends_with(std::to_string(*line) + "/guideClone") ? *line : topLine_);
    if (panel) swipe(Widget{.rect = *panel});
    else wait(kLookEvery);
    return true;
}

bool AutoPlayer::levelUp(const ScreenView& v) {
    if (v.button(kLevelUp)) return tapAfterReaction(std::string(kLevelUp)), true;
    if (v.button(kVideoLevelUp) && watchesThis(std::string(kVideoLevelUp) + std::to_string(v.level().value_or(0)))) {
        if (const auto level = v.level()) log_.cutShort(*level);
        if (tapAfterReaction(std::string(kVideoLevelUp))) ++log_.tally().videos;
        return true;
    }
    return false;
}

bool AutoPlayer::takeEvent(const ScreenView& v) {
    const bool shown = v.button(kEvent) != nullptr;
    if (shown && !eventShown_) ++log_.tally().eventsSeen, eventTaken_ = false;
    if (!shown && eventShown_ && !eventTaken_) ++log_.tally().eventsMissed;
    eventShown_ = shown;
    if (!shown || !profile_.takesEvents) return false;
    if (tapAfterReaction(std::string(kEvent))) eventTaken_ = true, ++log_.tally().eventsTaken;
    return true;
}

// The line above the top one shows its offer once the level it names is reached.
bool AutoPlayer::unlockLine(const ScreenView& v) {
    const int offered = topLine_ + 1;
    const std::string unlock = linePanel(offered) + "canLock/";
    const int level = v.level().value_or(0);
    if (!v.shown(unlock + "moneyBtn") && !v.shown(unlock + "adsBtn")) {
        // The level it names is reached: the offer is up there, out of view.
        if (nextLineLevel_ == 0 || level < nextLineLevel_ || panelRect(v, offered)) return false;
        return scrollToLine(offered);
    }
    if (v.button(unlock + "moneyBtn")) return tapAfterReaction(unlock + "moneyBtn"), true;
    if (v.button(unlock + "adsBtn") && watchesThis(unlock + std::to_string(level))) {
        if (tapAfterReaction(unlock + "adsBtn")) ++log_.tally().videos;
        return true;
    }
    return false;
}

// A full line's reset doubles its sales for good and adds to every line,
// and a full line has nothing left to buy: the player takes it where it is
// shown (with a video or with gold, as the dialog offers), and the rebirth
// the same once the line has been reset three times.
bool AutoPlayer::resetLine(const ScreenView& v) {
    if (!profile_.resets) return false;
    for (int line : v.linesInView())
        for (const char* button : {"upBtnTr/rebirthButton", "upBtnTr/resetButton"}) {
            const std::string path = linePanel(line) + button;
            // A dialog the player closed (too dear, or no video) is looked at again a minute later.
            if (const auto closed = dialogClosed_.find(path); closed != dialogClosed_.end() && played_ - closed->second < kReconsider)
                continue;
            if (v.button(path)) {
                dialogClosed_[path] = played_;
                return tapAfterReaction(path), true;
            }
        }
    return false;
}

// The top line earns most: its cheapest upgrade first; a lower line's only
// when it costs a tenth of that or less.
bool AutoPlayer::buyUpgrade(const ScreenView& v) {
    int bought = 0;
    for (; bought < kMostBuysPerLook; ++bought) {
        const ScreenView now = bought == 0 ? v : look();
        std::optional<double> topCheapest;
        const Widget* choice = nullptr;
        double choicePrice = 0;
        for (int line : now.linesInView()) {
            for (std::string_view axis : kUpgradeAxes) {
                const std::string path = linePanel(line) + "upBtnTr/" + std::string(axis) + "/upBtn";
                const auto price = now.amount(path + "/priceTxt");
                if (!price) continue;
                if (line == topLine_) topCheapest = std::min(topCheapest.value_or(*price), *price);
                // After one level the "+10" offer shows beside it: a player takes that.
                const Widget* more = now.button(linePanel(line) + "upBtnTr/" + std::string(axis) + "/upBtnMore");
                const Widget* b = more ? more : now.button(path);
                if (!b) continue;
                const bool better = !choice || (line > lineOf(choice->path).value_or(0)) ||
                                    (line == lineOf(choice->path).value_or(0) && *price < choicePrice);
                if (better) choice = b, choicePrice = *price;
            }
        }
        if (!choice) break;
        const int line = lineOf(choice->path).value_or(0);
        if (line != topLine_ && topCheapest && choicePrice > *topCheapest + kLowerLineShare) break;
        if (!tapAfterReaction(choice->path)) break;
    }
    if (bought == 0 && v.linesInView().empty()) return false;
    if (bought == 0 && std::find(v.linesInView().begin(), v.linesInView().end(), topLine_) == v.linesInView().end()) {
        return scrollToLine(topLine_);
    }
    return bought > 0;
}

// Nothing to tap: charge the top line's booster when its gauge is empty,
// else swipe its belt (a swipe speeds every shown line).
void AutoPlayer::keepBusy(const ScreenView& v) {
    const auto panel = panelRect(v, topLine_);
    if (!panel || v.dialogOpen()) return wait(kLookEvery);
    if (profile_.chargesBooster && played_ - lastCharge_ >= kBoosterRest) {
        const std::string booster = linePanel(topLine_) + "Booster/BoosterButton";
        const Widget* gauge = v.shown(linePanel(topLine_) + "Booster/Energy/Image");
        const Widget* button = v.button(booster);
        const bool locked = v.shown(booster + "/videoMark") != nullptr;
        if (button && gauge && !locked && gauge->fill.value_or(1) < 0.05f) {
            driver_.pressAt(button->rect.center());
            wait(kBoosterHold);
            driver_.releaseAt(button->rect.center());
            lastCharge_ = played_;
            return;
        }
    }
    // Whoever follows the tutorial swipes as its hand showed, until the hand is gone a while.
    const bool learning = played_ - lastHand_ < kTutorialSwipes;
    const double rate = std::max(profile_.swipesPerSecond, learning ? kLearnerSwipes : 0.0);
    if (rate <= 0) return wait(kLookEvery);
    // A second of swiping at the player's rate, then a look.
    const double gap = 1 / rate - kSwipe;
    for (int i = 0; i < std::max(1, int(std::lround(rate))); ++i) {
        if (played_ - lastSwipe_ < gap) wait(gap - (played_ - lastSwipe_));
        swipe(Widget{.rect = *panel});
    }
}

// Down the floor to line 1 and back, a screen at a time, doing what each view offers.
void AutoPlayer::lookAround() {
    lastLookAround_ = played_;
    for (int line = topLine_ - 3; line >= 1; line -= 3) {
        if (!scrollToLine(line)) break;
        const ScreenView v = look();
        noteAffordable(v);
        if (!resetLine(v)) buyUpgrade(v);
    }
    scrollToLine(topLine_);
}

bool AutoPlayer::tapAfterReaction(const std::string& path) {
    wait(random_.range(float(profile_.reactionLow), float(profile_.reactionHigh)));
    const ScreenView v = look();
    const Widget* w = v.button(path);
    if (!w) return false;
    tapNow(*w);
    return true;
}

void AutoPlayer::tapNow(const Widget& w) { driver_.tapAt(w.rect.center()); }

// Across the belt, which runs just above the line's panel.
void AutoPlayer::swipe(const Widget& panel) {
    const engine::Rect& r = panel.rect;
    const float y = r.y + r.height * (0.5f + 0.6875f);
    driver_.dragOnScreen({r.x + r.width * 0.22f, y}, {r.x + r.width * 0.96f, y}, kSwipe);
    lastSwipe_ = played_;
}

// A line's panel rectangle when it is on screen.
std::optional<engine::Rect> AutoPlayer::panelRect(const ScreenView& v, int line) const {
    const Widget* w = v.shown(linePanel(line).substr(0, linePanel(line).size() - 1));
    if (!w || w->rect.y < kFloorLow - 100 || w->rect.y > kFloorHigh) return std::nullopt;
    return w->rect;
}

// Drags the floor until the line's panel sits in the comfortable middle,
// guessing its place from the lines in view (they are stacked evenly).
bool AutoPlayer::scrollToLine(int line) {
    for (int tries = 0; tries < 12; ++tries) {
        const ScreenView v = look();
        if (v.dialogOpen()) return false;
        std::optional<float> y;
        float spacing = kLineSpacing;
        const auto lines = v.linesInView();
        std::vector<std::pair<int, float>> seen;
        for (int l : lines)
            if (const Widget* w = v.shown(linePanel(l).substr(0, linePanel(l).size() - 1))) seen.push_back({l, w->rect.y});
        if (seen.size() >= 2) spacing = (seen.back().second - seen.front().second) / float(seen.back().first - seen.front().first);
        for (auto [l, ly] : seen)
            if (l == line) y = ly;
        if (!y && !seen.empty()) y = seen.front().second + float(line - seen.front().first) * spacing;
        if (!y) return false;
        if (*y >= kFloorLow && *y <= kFloorHigh && std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
        const float shift = std::clamp(*y - kFloorMiddle, -kLongestScroll, kLongestScroll);
        driver_.dragOnScreen({kScrollX, kFloorMiddle + shift / 2}, {kScrollX, kFloorMiddle - shift / 2}, 0.5);
        wait(0.5);
    }
    return false;
}

void AutoPlayer::wait(double seconds) { driver_.seconds(seconds); }

void AutoPlayer::onFrame() {
    played_ += driver_.frameSeconds();
    if (options_.everyFrame) options_.everyFrame(played_, calendar());
}

} // namespace driver
