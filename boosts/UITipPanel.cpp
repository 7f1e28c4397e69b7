/*
 * Shows one offer at a time and holds its grant in callback until the video ends or the player
 * cancels. OnShow fills the dialog and starts the button check; both ways out go through hide,
 * which stops that check. Analytics events are sent along the way, named after the current offer
 * kind.
 */
#include "boosts/UITipPanel.h"

#include <string>

#include "boosts/BuffItem.h"
#include "boosts/DialogText.h"
#include "platform/AdsGateway.h"
#include "engine/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/MusicControl.h"
#include "platform/PlatformHelper.h"

using DialogText::at;

namespace {
constexpr int kVideoText = 43;
constexpr int kCancelText = 45;
constexpr int kVideoAdType = 2;
constexpr int kVideoPlace = 1000;
constexpr long long kWatchedValue = 2;
// Description texts of the offer kinds 0..3.
constexpr int kDescriptionText[] = {23, 25, 22, 24};

void click() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
} // namespace

void UITipPanel::awake() {
    const engine::Node& root = node();
    iconImage = at<engine::Image>(root, "PanelInfo/Icon");
    adsButton = at<engine::Button>(root, "PanelInfo/AdsButton");
    cancelButton = at<engine::Button>(root, "PanelInfo/CancelButton");
    descirptText = at<engine::Text>(root, "PanelInfo/DescirptText");
    if (adsButton) adsButton->onClick.addListener([this] {
            click();
            OnADSButtonClick();
        });
    if (cancelButton) cancelButton->onClick.addListener([this] {
            click();
            OnCancelButtonClick();
        });
}

// Also guards the index into kDescriptionText, which has entries for kinds 0 to 3 only.
bool UITipPanel::isOffer() const {
    const int kind = static_cast<int>(_eventType);
    return kind >= 0 && kind <= static_cast<int>(TipType::superAccelerate);
}

// "RandomEvent" + the event kind + what happened; the spelling of the names is the analytics' own.
void UITipPanel::sendEvent(const char* what) const {
    PlatformHelper* helper = PlatformHelper::getInst();
    if (!helper || !isOffer()) return;
    // Kinds count from 0 but their names from 1: kind 0 appearing is sent as
    // "RandomEvent1_WinAppear".
    const std::string name = "RandomEvent" + std::to_string(static_cast<int>(_eventType) + 1) + "_" + what;
    // The string_view compares the characters; comparing two char pointers would compare
    // addresses.
    if (std::string_view(what) == "Ads") helper->GADesignEvent(name, kWatchedValue);
    else helper->GADesignEvent(name);
}

void UITipPanel::OnShow(TipType eventType, CommonWorkFlow::Callback<> _callBack) {
    videoCheck_.start(adsButton.get());
    // Set before isOffer and sendEvent are called below, as both read the member.
    _eventType = eventType;
    if (adsButton) DialogText::set(at<engine::Text>(adsButton->node(), "Text"), DialogText::language(kVideoText));
    if (cancelButton) DialogText::set(at<engine::Text>(cancelButton->node(), "Text"), DialogText::language(kCancelText));
    callback = std::move(_callBack);
    // For a kind outside the offers the icon and description keep what they showed before, and no
    // event is sent.
    if (isOffer()) {
        sendEvent("WinAppear");
        const int kind = static_cast<int>(eventType);
        // Icon numbers start at 1, so kind 0 takes icon 1.
        if (iconImage) iconImage->setSprite(engine::Runtime::get().resources().sprite(BuffItem::iconPath(kind + 1)));
        DialogText::set(descirptText.get(), DialogText::language(kDescriptionText[kind]));
    }
    AdsGateway::get().ShowAdScene("RandomEvent");
}

void UITipPanel::OnADSButtonClick() {
    sendEvent("ADsClcik");
    AdsGateway& ads = AdsGateway::get();
    // The click has been reported by now, video or not. Without one the dialog stays open and
    // keeps its grant for another try.
    if (!ads.HasVideoADS()) return;
    ads.ShowADS(kVideoAdType, kVideoPlace, [self = engine::Ref<UITipPanel>(this)] {
        if (!self) return;
        self->sendEvent("Ads");
        // The grant of this showing, taken before the dialog is reused.
        auto grant = std::move(self->callback);
        self->callback = nullptr;
        // Hidden before the grant runs: should the grant open this dialog again, hiding afterwards
        // would close the new offer.
        self->hide();
        if (grant) grant();
    });
}

void UITipPanel::OnCancelButtonClick() {
    sendEvent("WinClose");
    // A video that ends after this finds no grant to run.
    callback = nullptr;
    hide();
}

void UITipPanel::hide() {
    // The check lives on the game's scheduler, so deactivating the node alone would not end it.
    videoCheck_.stop();
    node().setActive(false);
}
