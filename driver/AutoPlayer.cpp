#include "driver/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "driver/UpgradeRule.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "floor/BeltScroll.h"
#include "floor/Engine.h"
#include "floor/EngineUI.h"
#include "floor/ScrollMove.h"
#include "platform/AdsGateway.h"
#include "screens/ControlAnimation.h"
#include "save/EngineInfo.h"

namespace driver {

namespace {

constexpr double kLookEvery = 0.5;    // a player glances at the screen twice a second
constexpr double kLoading = 4;        // the loading screen before the play scene
constexpr double kBoosterHold = 3;    // one charge of the booster gauge
constexpr double kBoosterRest = 10;   // between charges the player swipes
constexpr float kPanelAbove = 1.2f;   // the camera centres a line and its panel
constexpr float kLongestScroll = 5;   // one vertical drag stays on screen
constexpr int kMostTapsPerLook = 25;  // a burst of upgrades, then look again
constexpr float kGuideReach = 400;
constexpr double kReaction = 1;       // a new offer is read before it is taken (and the hand may come to it)
constexpr const char* kSwipeMotion = "point";    // pixels from the hand to the control it points at

// Dialog answers, best first: a video that multiplies the reward before the
// plain collect, agreeing before closing.
constexpr std::array<std::string_view, 12> kDialogAnswers = {
    "AdsButton",   "RebirthButton", "CollectButton", "collectBtn",   "agreeBtn",    "okBtn",
    "sureButton",  "nextTimeBtn",   "refuseBtn",     "CancelButton", "CloseButton", "closeBtn"};
// What an attentive player leaves alone: settings, store and rating links, cheats.
constexpr std::array<std::string_view, 11> kNeverTapped = {
    "setBtn",    "CheatBtn",    "deleteBtn",   "quitBtn",     "moreBtn",       "manageBtn",
    "secretBtn", "languageBtn", "continueBtn", "dianzhanBtn", "commentSendBtn"};
constexpr std::array<std::string_view, 4> kVideoButtons = {"AdsButton", "RebirthButton", "adsBtn", "adsUpBtn"};

bool oneOf(std::string_view name, auto const& list) { return std::find(list.begin(), list.end(), name) != list.end(); }

std::string panelPath(int line) { return "BeltScroll/engine" + std::to_string(line) + "/engineUI/"; }

std::string upgradePath(int line, BeltUpType type) {
    static constexpr const char* kAxis[] = {"earnUI", "productivityUI", "beltUI"};
    return panelPath(line) + "upBtnTr/" + kAxis[static_cast<int>(type)] + "/upBtn";
}

bool videoReady() { return AdsGateway::get().HasVideoADS(); }

float cameraY() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->node().position().y : 0;
}

void collect(engine::Node& n, std::vector<engine::Node*>& out) {
    if (!n.activeInHierarchy()) return;
    if (auto* b = n.getComponent<engine::Button>(); b && b->interactable()) out.push_back(&n);
    for (std::size_t i = 0; i < n.childCount(); ++i) collect(*n.child(i), out);
}

engine::Node* findNamed(engine::Node& n, std::string_view name) {
    if (!n.activeInHierarchy()) return nullptr;
    if (n.name() == name) return &n;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (engine::Node* found = findNamed(*n.child(i), name)) return found;
    return nullptr;
}

} // namespace

AutoPlayer::AutoPlayer(Driver& driver, Options options) : driver_(driver), options_(std::move(options)) {
    driver_.setFrameHook([this] { onFrame(); });
    if (!options_.fast) return;
    BeltScroll::statisticalOnly = true;
    driver_.setFrameSeconds(kFastFrame);
}

AutoPlayer::~AutoPlayer() {
    driver_.setFrameHook(nullptr);
    BeltScroll::statisticalOnly = false;
    driver_.setFrameSeconds(engine::Runtime::kHeadlessFrame);
}

void AutoPlayer::play() {
    wait(kLoading);
    const double end = options_.hours * 3600;
    while (played_ < end && !driver_.quit()) {
        if (options_.away > 0 && sinceOpened_ >= options_.playBeforeAway) {
            if (const GameMgr* game = GameMgr::getInst()) log_.cutShort(game->level); // the time away pays into it
            driver_.restartAfter(options_.away);
            away_ += options_.away;
            log_.noteAway(options_.away);
            sinceOpened_ = 0;
            haveGold_ = false;
            wait(kLoading);
            continue;
        }
        if (GameMgr::getInst() && BeltScroll::getInst()) look();
        else wait(kLookEvery); // still loading
    }
}

void AutoPlayer::look() {
    if (answerDialog() || followGuide()) return;
    if (tapIfShown("GameUIMgr/topPanelUI/upBtn") || tapIfShown("GameUIMgr/eventUI/eventBtn")) return;
    if (videoReady() && shownButton("GameUIMgr/topPanelUI/adsUpBtn")) {
        log_.cutShort(GameMgr::getInst()->level);
        driver_.tap("GameUIMgr/topPanelUI/adsUpBtn");
        return;
    }
    if (takeUnlockOffer()) return;
    if (videoReady() && (tapIfShown(panelPath(topLine()) + "upBtnTr/adsUpBtn") || resetALine())) return;
    if (buyUpgrade()) return;
    chargeOrSwipe();
}

// The line on offer sits right above the top unlocked one.
bool AutoPlayer::takeUnlockOffer() {
    const int offered = topLine() + 1;
    const EngineInfo* next = GameMgr::getInst()->getEngineInfo(offered);
    if (!next || next->state != EngineInfo::kLocked) return false;
    const std::string unlock = panelPath(offered) + "canLock/";
    if (!shownButton(unlock + "moneyBtn") && !lineInView(offered)) scrollTo(lineY(offered));
    if (shownButton(unlock + "moneyBtn")) {
        if (offerSeenLine_ != offered) offerSeenLine_ = offered, offerSeenAt_ = played_;
        if (played_ - offerSeenAt_ >= kReaction && tapIfShown(unlock + "moneyBtn")) return true;
    }
    return videoReady() && tapIfShown(unlock + "adsBtn");
}

bool AutoPlayer::answerDialog() {
    // Names first: looking whether a button is on screen and uncovered costs far more.
    std::vector<engine::Node*> buttons;
    for (engine::Node* b : enabledButtons())
        if (oneOf(b->name(), kDialogAnswers)) buttons.push_back(b);
    for (std::string_view answer : kDialogAnswers) {
        if (oneOf(answer, kVideoButtons) && !videoReady()) continue;
        for (engine::Node* b : buttons)
            if (b->name() == answer && shownButton(b->path())) {
                driver_.tap(b->path());
                return true;
            }
    }
    return false;
}

// The hand hangs under a line to ask for a swipe, or points at a control.
bool AutoPlayer::followGuide() {
    engine::Node* hand = nullptr;
    for (engine::Scene* scene : {&driver_.runtime().scenes().activeScene(), &driver_.runtime().scenes().persistentScene()})
        for (engine::Node* root : scene->rootNodes())
            if (!hand) hand = findNamed(*root, "guideClone");
    if (!hand || !hand->parent()) return false;
    // The hand's stroking motion asks for a swipe of the line it hangs under.
    const auto* motion = hand->getComponent<ControlAnimation>();
    const engine::Node* on = hand->parent();
    if (motion && motion->aniName == kSwipeMotion && on->name().starts_with("engine")) {
        swipe(std::stoi(on->name().substr(6)));
        return true;
    }
    const engine::Node* ring = findNamed(*hand, "ring");
    const engine::Vec2 at = engine::EventSystem::screenCenterOf(ring ? *ring : *hand);
    engine::Node* nearest = nullptr;
    float best = kGuideReach;
    for (engine::Node* b : shownButtons()) {
        const engine::Vec2 c = engine::EventSystem::screenCenterOf(*b);
        const float d = std::hypot(c.x - at.x, c.y - at.y);
        if (d < best) best = d, nearest = b;
    }
    if (nearest) driver_.tap(nearest->path());
    else swipe(topLine()); // what the hand points at is not affordable yet: earn on
    return true;
}

bool AutoPlayer::tapIfShown(const std::string& path) {
    if (!shownButton(path)) return false;
    driver_.tap(path);
    return true;
}

// A fully upgraded line offers its reset (a lasting profit bonus, for a video).
bool AutoPlayer::resetALine() {
    for (const auto& [id, info] : *GameMgr::getInst()->engineDic) {
        if (!info || !info->isUnlocked()) continue;
        const std::string path = panelPath(id) + "upBtnTr/resetButton";
        if (!enabledButton(path)) continue; // lines not ready are not scrolled to
        if (!shownButton(path)) scrollTo(lineY(id));
        if (tapIfShown(path)) return true;
    }
    return false;
}

bool AutoPlayer::buyUpgrade() {
    int taps = 0;
    for (; taps < kMostTapsPerLook; ++taps) {
        GameMgr* game = GameMgr::getInst();
        const auto choice = game ? UpgradeRule::best(*game) : std::nullopt;
        if (!choice || !game->canBuy(choice->cost)) break;
        const std::string path = upgradePath(choice->line, choice->type);
        if (!shownButton(path)) scrollTo(lineY(choice->line));
        if (!tapIfShown(path)) break;
    }
    return taps > 0;
}

// The top line earns most: keep its booster charged, else swipe the belts
// (a swipe speeds every shown line and adds an item to each on release).
void AutoPlayer::chargeOrSwipe() {
    const int top = topLine();
    if (!lineInView(top)) scrollTo(lineY(top));
    const std::string booster = panelPath(top) + "Booster/BoosterButton";
    const Engine* line = BeltScroll::getInst()->GetEngine(top);
    const EngineUI* panel = line ? line->panel() : nullptr;
    if (panel && shownButton(booster) && played_ - lastCharge_ >= kBoosterRest) {
        const bool unlocked = line->info && line->info->isUnlockBoosterButton;
        if (unlocked && !panel->isLossEnergyByFull) {
            driver_.press(booster);
            wait(kBoosterHold);
            driver_.release(booster);
            lastCharge_ = played_;
            return;
        }
        if (!unlocked && videoReady()) { // the booster opens with a video
            driver_.tap(booster);
            lastCharge_ = played_;
            return;
        }
    }
    swipe(top);
}

void AutoPlayer::swipe(int line) {
    if (!lineInView(line)) scrollTo(lineY(line));
    const float y = lineY(line);
    driver_.drag({-1, y}, {3, y}, 0.2);
}

void AutoPlayer::scrollTo(float y) {
    const ScrollMove* scroll = BeltScroll::getInst()->scrollMove;
    const float target = scroll ? std::clamp(y + kPanelAbove, scroll->dragMinY, scroll->dragMaxY) : y;
    for (int tries = 0; tries < 12; ++tries) {
        const float c = cameraY();
        const float step = std::clamp(target - c, -kLongestScroll, kLongestScroll);
        if (std::fabs(target - c) < 0.5f) return;
        // The floor moves with the finger: dragging down brings the camera up.
        driver_.drag({0.5f, c + step / 2}, {0.5f, c - step / 2}, 0.5);
        wait(0.5);
    }
}

bool AutoPlayer::lineInView(int line) const { return std::fabs(lineY(line) + kPanelAbove - cameraY()) < 3.5f; }

float AutoPlayer::lineY(int line) const {
    const Engine* e = BeltScroll::getInst()->GetEngine(line);
    return e ? e->node().position().y : 0;
}

int AutoPlayer::topLine() const { return GameMgr::getInst()->maxUnlockEngineID; }

// A control that would take a tap if the player could reach it: active and enabled.
engine::Node* AutoPlayer::enabledButton(const std::string& path) const {
    engine::Node* n = driver_.runtime().scenes().find(path);
    if (!n || !n->activeInHierarchy()) return nullptr;
    const auto* b = n->getComponent<engine::Button>();
    return b && b->interactable() ? n : nullptr;
}

// A control the player can use: enabled, on screen and not covered.
engine::Node* AutoPlayer::shownButton(const std::string& path) const {
    engine::Node* n = enabledButton(path);
    if (!n) return nullptr;
    const engine::Vec2 c = engine::EventSystem::screenCenterOf(*n);
    const auto& device = driver_.runtime().device();
    if (c.x < 0 || c.y < 0 || c.x > float(device.screenWidth()) || c.y > float(device.screenHeight())) return nullptr;
    for (engine::Node* hit = driver_.runtime().eventSystem().raycast(c); hit; hit = hit->parent())
        if (hit == n) return n;
    return nullptr;
}

std::vector<engine::Node*> AutoPlayer::enabledButtons() const {
    std::vector<engine::Node*> all;
    for (engine::Scene* scene : {&driver_.runtime().scenes().activeScene(), &driver_.runtime().scenes().persistentScene()})
        for (engine::Node* root : scene->rootNodes()) collect(*root, all);
    return all;
}

std::vector<engine::Node*> AutoPlayer::shownButtons() const {
    std::vector<engine::Node*> shown;
    for (engine::Node* n : enabledButtons())
        if (!oneOf(n->name(), kNeverTapped) && shownButton(n->path())) shown.push_back(n);
    return shown;
}

void AutoPlayer::wait(double seconds) { driver_.seconds(seconds); }

void AutoPlayer::onFrame() {
    played_ += driver_.frameSeconds();
    sinceOpened_ += driver_.frameSeconds();
    const GameMgr* game = GameMgr::getInst();
    if (!game) return;
    // Earned is what the balance gained; spending only ever lowers it.
    if (haveGold_ && lastGold_ < game->gold) earnedThisMinute_ = earnedThisMinute_ + (game->gold - lastGold_);
    lastGold_ = game->gold;
    haveGold_ = true;
    const double calendar = played_ + away_;
    if (const BeltScroll* floor = BeltScroll::getInst()) log_.setLinesInGame(floor->engineCount);
    log_.levelReached(game->level, played_, calendar);
    log_.lineOpened(game->maxUnlockEngineID, played_, calendar);
    if (played_ + 1e-9 < nextSample_) return;
    nextSample_ += 60;
    log_.addSample({played_, calendar, game->level, game->getUnlockEngineNum(), game->gold.ToString(),
                    std::stod(earnedThisMinute_.ToString())});
    earnedThisMinute_ = BigInteger(0);
    if (options_.progress) options_.progress(log_);
}

} // namespace driver
