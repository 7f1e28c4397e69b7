#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "uikit/UIBase/BaseView.h"
#include "uikit/UIBase/OpenPanelType.h"
#include "uikit/UIBase/PanelInfo.h"

namespace CommonWorkFlow::UIBase {

// The back stack of panel names and the table of every panel known by name.
// Opening a panel may push the current one; closing the current one brings
// back the panel named on top of the stack.
class WindowSwitch : public engine::Component {
public:
    using PanelInfo = UIBase::PanelInfo;
    using Info = std::shared_ptr<PanelInfo>;

    // The panel whose stack entry marks where an Open_Single cut stops.
    static constexpr const char* kKeptPanel = "BuildFuncPanel";

    static WindowSwitch* instance() { return instance_.get(); }

    // Shows panel `name` (reused when `parent` already has a child of that
    // name, else made from the template at `path`) and makes it current.
    // A missing `parent` means the panel manager's UI root. Null, with nothing
    // changed, when the template gives no node.
    template <class T>
    T* OpenWindow(const std::string& name, const std::string& path,
                  OpenPanelType openType = OpenPanelType::Open_Mul, engine::Node* parent = nullptr,
                  bool isdestory = false) {
        T* view = nullptr;
        engine::Node* obj = panelNode<T>(name, path, parent, view);
        if (!obj) return nullptr;
        OpenWindow(obj, openType, isdestory, asView(view));
        reInit(view);
        return view;
    }
    // Registers an existing node as the current panel.
    void OpenWindow(engine::Node* obj, OpenPanelType openType, bool isDestory, BaseView* t);

    // Creates and registers a panel, then closes it at once: it exists, hidden
    // (or destroyed when flagged), and the back stack decides what is current.
    template <class T>
    void PerOpenWindow(const std::string& name, const std::string& path,
                       OpenPanelType openType = OpenPanelType::Open_Mul, engine::Node* parent = nullptr,
                       bool isDestory = false) {
        T* view = nullptr;
        engine::Node* obj = panelNode<T>(name, path, parent, view);
        if (!obj) return;
        engine::Ref<engine::Component> keep(view);
        PreOpenWindow(obj, openType, isDestory, asView(view));
        if (keep) reInit(view);
    }
    void PreOpenWindow(engine::Node* obj, OpenPanelType openType, bool isDestory, BaseView* t);

    void CloseCurrentWindow();
    void CloseAllWindow();
    void CloseSomePanel(int count = 2);

    void ShowPanel(BaseView* t, bool isShow, engine::Node* obj);
    void ClearStack(bool saveBuilding);
    std::string PopStack();
    std::string PeekStack() const;
    Info GetPreObj() const;

    Info prePanel;
    Info curPanel;
    std::vector<std::string> preStack; // back of the vector is the top of the stack
    std::map<std::string, Info> mPanelDic;

protected:
    void awake() override;

private:
    template <class T>
    static engine::Node* panelNode(const std::string& name, const std::string& path, engine::Node* parent,
                                   T*& view) {
        bool created = false;
        engine::Node* obj = findOrCreate(name, path, parent, created);
        if (!obj) return nullptr;
        view = obj->getComponent<T>();
        if (!view && created) view = obj->addComponent<T>();
        return obj;
    }
    static engine::Node* findOrCreate(const std::string& name, const std::string& path, engine::Node* parent,
                                      bool& created);
    static BaseView* asView(engine::Component* view) { return dynamic_cast<BaseView*>(view); }
    static void reInit(engine::Component* view) {
        if (BaseView* v = asView(view)) v->OnReInit();
    }
    void leaveCurrent(const engine::Node& obj, OpenPanelType openType);
    void push(const Info& cur);

    inline static engine::Ref<WindowSwitch> instance_;
};

} // namespace CommonWorkFlow::UIBase
