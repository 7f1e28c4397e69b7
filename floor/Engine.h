#pragma once
#include <string>
#include <vector>

#include "core/BeltUpType.h"
#include "core/BigInteger.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Node;
} // namespace engine
class BeltEngine;
class EngineUI;
class FlyGold;
class Mechanism;
struct EngineInfo;

// One production line: its record, the working values derived from it, its
// two belts, the item limit, the sale and its flying labels.
class Engine : public engine::Component {
public:
    int id = 0;
    BeltEngine* beltOut = nullptr;        // set by the line template
    BeltEngine* beltIn = nullptr;         // set by the line template
    engine::Node* engineUI = nullptr;     // the panel node, holding the EngineUI
    int openLv = 1;
    EngineInfo* info = nullptr;
    BigInteger sellPrice = 10;
    int sellScale = 1;
    int productivity = 1;
    float productivityScale = 0;
    float speed = 0;
    float speedScale = 0;
    std::string itemOutName;
    std::string itemInName;
    int maxNumItem = 22;
    engine::Animator* ani = nullptr;
    std::string aniName;
    std::vector<FlyGold*> poolFlyGold;
    BigInteger sellgold;
    int sellCount = 0;
    int boosterMulti = 100;

    void init(int id, int openLv);
    void runStart();
    bool isLoading() const { return info && sellCount == 0; }
    bool isUnlock() const;
    EngineInfo* getInfo() const { return info; }
    int getTotalItemNum() const;
    bool canCreateItem() const;
    bool reachedMaxCount() const { return getTotalItemNum() > maxNumItem; }
    void updateMechanism(BeltUpType type);
    void updateUI();
    EngineUI* panel() const;
    void sellItem(int scale = 1);
    // One item's sale: price times `scale`, the sale multiplier, reset bonus,
    // reset profit factor and booster.
    BigInteger saleValue(int scale = 1) const;
    // The rate the material machine runs at now (events and booster included).
    int itemsPerMinute() const;
    void setProductivityScale(float scale);
    void SetProductivityScaleByBooster(float scale);
    void setSpeedScale(float scale, bool twoBelt = false);
    void setSellScale(float scale) { sellScale = static_cast<int>(scale); }
    void createFlyGold(const std::string& priceStr);
    void createMakeAni();
    void playMakeAni();
    FlyGold* getPoolFlyGold();
    void addPoolFlyGold(FlyGold* label);

    Mechanism* createInItemToBeltIn(engine::Vec2 pos);
    Mechanism* createOutItemToBeltIn(engine::Vec2 pos);
    Mechanism* createOutItemToBeltOut(engine::Vec2 pos);
    Mechanism* createSpecialItemBeltIn(engine::Vec2 pos);

protected:
    void onEnable() override;
    void update() override;

private:
    // Line 1 stands still at belt level 1 until the player swipes it.
    bool firstBeltStands() const;
    void setMaterialRate(int perMinute, int animationIndex);
    void countSale();
    void flyLabel(const std::string& text, int colorType);
    Mechanism* placeItem(Mechanism* item, engine::Vec2 pos, BeltEngine& belt);
    engine::Routine panelRefresh();

    bool restartPending_ = false;
};
