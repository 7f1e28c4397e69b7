#pragma once
#include <functional>
#include <string>
#include <vector>

#include "boosts/EventScreensSeam.h"
#include "core/RatingPromptSeam.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "core/TipType.h"
#include "floor/ScreenManagerSeam.h"
#include "uikit/BaseUIHost.h"
#include "uikit/Callback.h"

class CommonTipUI;
class Guide;
class EventUI;
class LoadingADSPanel;
class UIOfflinePanel;
class UIRebirthPanel;
class UIResetPanel;
class UISunBuffPanel;
class UITipPanel;
class TopPanelUI;
class UILevelUpPanel;

// The screen-level UI of the game scene: it holds the top bar and the dialogs
// placed in the scene, routes tip requests to the dialog for their kind,
// creates the transient panels from their templates and runs the dialogs of
// the game start (language, privacy consent, offline earnings). It serves
// the rating prompt to the game state and the floor's requests.
class GameUIMgr : public engine::Component,
                  public BaseUIHost,
                  public RatingPromptSeam,
                  public ScreenManagerSeam,
                  public EventScreensSeam {
public:
    using TipCallback = std::function<void(int)>;

    // Templates of the transient panels, created under this node.
    static constexpr const char* kLanguagePanelPath = "Prefabs/UI/languagePanelUI";
    static constexpr const char* kSecretPath = "Prefabs/UI/secretUI";
    static constexpr const char* kSetUIPath = "Prefabs/UI/setUI";
    static constexpr const char* kEvaluatePath = "Prefabs/UI/EvaluatePanel";
    // Absence beyond this many seconds earns nothing.
    static constexpr int kOfflineCapSeconds = 28400;

    static GameUIMgr* getInst() { return inst.get(); }

    // --- operations
    void openTip(TipType type, TipCallback callBack, int tipInt = 0, const std::string& tipStr = "");
    void OpenUITipPanel(TipType eventType, CommonWorkFlow::Callback<> _callBack) override;
    // The random events' statue: openTip with the statue's reward seconds.
    void openStatueTip(int tipInt) override { openTip(TipType::eventStatueTip, nullptr, tipInt); }
    void showOfflineEarn(bool isGameStart = false);
    void openSecret(bool isGameStart);
    void openSetUI();
    void openLanguageUI(bool isStart = false);
    void autoOpenEvaluateUI() override;
    void autoOpenEvaluateUIWait() override;
    void createEvaluate() override;
    bool havaTip() const;
    void createNewBeltEffect(int id) override;

    // --- for the floor's line panels
    void UpdateProfitText() override;
    std::shared_ptr<const engine::Sprite> getBoosterSprite(std::size_t index) override;
    std::shared_ptr<const engine::Sprite> getResetLevelSprite(std::size_t index) override;

    // While a modal dialog is up the hand hides and the floor takes no touches.
    void dialogShown() override;
    void dialogHidden() override;

    // --- fields set in the scene
    engine::Ref<TopPanelUI> topPanelUI;
    // Resource path of the new-line celebration template; empty: none yet.
    std::string openNewBeltEffectPre;
    // The rewarded-video wait overlay; when the scene sets none, the one under this node.
    engine::Ref<LoadingADSPanel> loadingAdsPanel;
    engine::Ref<EventUI> eventUI;
    engine::Ref<UITipPanel> _uiTipPanel;
    engine::Ref<UIOfflinePanel> uIOfflinePanel;
    engine::Ref<UILevelUpPanel> uILevelUpPanel;
    engine::Ref<UISunBuffPanel> uISunBuffPanel;
    engine::Ref<Guide> guide;
    engine::Ref<CommonTipUI> tipUI;

    engine::Ref<engine::Node> evaluatePanelUIClone;
    bool haveWaitEvaluate = false;
    engine::Ref<UIResetPanel> uIResetPanel;
    // Where the line panels' rebirth button leads.
    engine::Ref<UIRebirthPanel> uIRebirthPanel;
    std::vector<std::shared_ptr<const engine::Sprite>> resetLevelSprite;
    bool isInOfflinePanel = false;
    std::vector<std::shared_ptr<const engine::Sprite>> boosterSprite;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Node* createPanel(const char* path);

    inline static engine::Ref<GameUIMgr> inst;
};
