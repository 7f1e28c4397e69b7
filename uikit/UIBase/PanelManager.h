#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "uikit/UIBase/OpenPanelType.h"
#include "uikit/UIBase/WindowSwitch.h"

namespace CommonWorkFlow::UIBase {

// The front of the stack-based panel manager. It lives on the UI canvas,
// which it makes from its template the first time anyone asks for it.
class PanelManager : public engine::Component {
public:
    static constexpr const char* kCanvasPath = "Prefabs/UI/Common/UI_Canvas";
    static constexpr const char* kCanvasName = "UI_Canvas";
    static constexpr const char* kUIRoot = "UI";

    static PanelManager* instance();
    // The canvas's child "UI", under which panels go by default.
    engine::Node* UITransform();

    template <class T>
    T* OpenPanel(const std::string& name, const std::string& path, OpenPanelType openType = OpenPanelType::Open_Mul,
                 engine::Node* parent = nullptr, bool isdestory = false) {
        return windowswitch->OpenWindow<T>(name, path, openType, parent, isdestory);
    }
    void CloseCurrentPanel() { windowswitch->CloseCurrentWindow(); }
    void CloseAllPanel() { windowswitch->CloseAllWindow(); }
    void CloseSomePanel() { windowswitch->CloseSomePanel(); }

    engine::Ref<WindowSwitch> windowswitch;
    engine::Ref<engine::Node> mUITransform;

protected:
    void awake() override;

private:
    static engine::Node* createCanvas();

    inline static engine::Ref<PanelManager> mInstance;
};

} // namespace CommonWorkFlow::UIBase
