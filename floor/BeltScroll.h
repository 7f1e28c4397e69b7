#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/BeltUpType.h"
#include "core/BigInteger.h"
#include "core/FloorSeam.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "save/gameEventType.h"

namespace engine {
class Node;
}
class Engine;
class Mechanism;
class ScrollMove;

// The factory floor: builds the stack of lines from the level table, shows
// the lines near the camera and warms up a few more, pays hidden lines a
// statistical share of their earnings, applies event scales, owns the item
// pools and turns horizontal swipes into belt acceleration.
class BeltScroll : public engine::Component, public FloorSeam {
public:
    static BeltScroll* getInst() { return inst.get(); }
    // For fast simulations: lines make no items (no physics, no sprites) and
    // every unlocked line is paid by statistics, a shown one what it would
    // sell on screen. Set before the floor starts; kept across restarts.
    inline static bool statisticalOnly = false;
    // A hidden line whose production leads its belt speed by more levels than
    // this earns nothing: its belts could not carry what it makes.
    static constexpr int kMostHiddenLead = 30;

    // Set by the scene before the floor starts (the template paths and layout).
    std::string engineTr = "Prefabs/Floor/engine";
    std::string touchEffectTr = "Prefabs/Floor/touchEffect";
    engine::Node* shadowTr = nullptr;
    float gapH = 3;
    float dragMinY = 0;
    float dragMaxY = 0;

    float startY = -2;
    // How far above the lines' own rest the camera stops, so the lowest line
    // can sit at the bottom of the screen rather than its middle.
    float viewLift = 0;
    float startShadowY = 53.33f;
    int openEngineNum = 0;
    bool havaGiffBuff = false;
    std::map<int, Engine*> allEngines;
    gameEventType curWaitEventType = gameEventType::none;
    std::string flyGoldTr; // resource path of the flying-gold label
    std::map<std::string, std::string> beltMechanismDic; // item name -> template path
    std::map<std::string, std::vector<Mechanism*>> poolMechanisms;
    std::vector<Mechanism*>* tmpLst = nullptr;
    BigInteger hideEarnGold;
    int tototalMechanicsCount = 0;
    float screenScale = 1;
    int engineCount = 0;
    ScrollMove* scrollMove = nullptr;
    bool loadFinish = false;
    int maxLoadingCount = 8;
    int curLoadingCount = 0;
    int cameraViewMaxEngineID = 0;
    int cameraViewMinEngineID = 999;
    int sellScale = 1;
    float productivityScale = 0;
    float speedScale = 0;
    bool allAccelerate = false;
    std::map<int, engine::Ref<engine::Node>> touchEffectDir;
    float touchPosY = 0;
    bool accelerating = false;
    Engine* curAccelerEngine = nullptr;

    void unlockEngine(int id, int lv) override;
    void updateEngine(int id);
    void updateEngine(int id, BeltUpType type) override;
    Engine* GetEngine(int id) const;
    void updateShadowPos();
    engine::Node* getSpecialItem();
    void touchAccelerate(float deltaX, engine::Vec2 touchPos);
    void setProductivityScale(float scale, int id = 0);
    void SetProductivityScaleByBooster(float scale, int id = 0);
    void setSpeedScale(float scale, int id = 0, bool twoBelt = false);
    void setSellPriceScale(float scale, int id = 0, bool twoBelt = false);
    void createPoolTemplate(const std::string& name);
    void createPoolTemplate(const std::string& name, int id, bool outItem);
    Mechanism* getPoolMechanism(const std::string& name, engine::Node* parent);
    void addPoolMechanism(const std::string& name, Mechanism* item);
    void updateAllEngineSellPrice();
    void checkInCameraView(float cameraY);
    void loadNext();
    void hideByLoaded(Engine* line);
    static bool inCameraView(float lineY, float cameraY) { return cameraY - 6 < lineY && lineY < cameraY + 6; }
    static bool inLoadingView(float lineY, float cameraY) { return cameraY - 9 < lineY && lineY < cameraY + 9; }
    engine::Routine hideEngineEarnGold();

    // The engine pool that holds event and gift items of one name.
    static std::string beltPoolName(const std::string& name) { return "beltScroll/" + name; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void buildLine(int id, int level);
    void forUnlocked(int id, void (*apply)(Engine&, float, bool), float scale, bool flag);
    BigInteger statisticalEarnings(Engine& line, bool onScreen, float passed);
    static float lineY(const Engine& line);
    static bool shown(const Engine& line);

    std::map<int, float> hiddenItemsMade_; // per hidden line: the item begun, not yet paid

    inline static engine::Ref<BeltScroll> inst;
};
