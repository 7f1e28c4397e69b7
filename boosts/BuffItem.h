#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class EventUI;
struct EventBuffInfo;

// One widget of the boost bar: the boost's icon, its time left as "mm:ss"
// and a bar that empties with it. It counts its boost down once a second of
// game time and removes it at 0. The standing doubled price shows a full bar
// and a fixed label instead.
class BuffItem : public engine::Component {
public:
    static constexpr const char* kFixedLabelText = "x2";

    // The icon's resource path for a boost kind ("Icon/bouns_01", ...).
    static std::string iconPath(int type);
    // `times` seconds as "mm:ss"; minutes above 99 in full.
    static std::string timeText(int times);

    void init(EventBuffInfo* info);
    void updateTime();
    void updateUI();
    void removeEvent();
    bool isStanding() const;

    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Image> icon;
    EventBuffInfo* info = nullptr;
    int totalTime = 0;
    int h = 0; // minutes last shown
    int s = 0; // seconds last shown
    std::string timeStr;
    // The bar that owns this widget; set when it creates it.
    engine::Ref<EventUI> owner;

protected:
    void awake() override;

private:
    void lookUp();
    void showFill();
    engine::Routine countDown();

    bool lookedUp_ = false;
    // Shares the record with the game state: an absence removes timed
    // records from it while this widget still runs down.
    std::shared_ptr<EventBuffInfo> record_;
};
