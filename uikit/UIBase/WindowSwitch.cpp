/*
 * Keeps one current panel and a stack of names to return to. Opening runs findOrCreate, then
 * leaveCurrent, which decides by open type whether the old panel is pushed, hidden or both, and
 * then shows the new one and registers it. Closing does the reverse: hide, optionally destroy, pop
 * a name and look it up in mPanelDic. The stack holds only names, so a panel can come back only
 * while the table still has it.
 */
#include "uikit/UIBase/WindowSwitch.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "uikit/UIBase/PanelManager.h"

using engine::Node;

namespace CommonWorkFlow::UIBase {

void WindowSwitch::awake() { instance_ = this; }

Node* WindowSwitch::findOrCreate(const std::string& name, const std::string& path, Node* parent, bool& created) {
    if (!parent) parent = PanelManager::instance()->UITransform();
    // A reused child makes `path` irrelevant and leaves `created` untouched, so panelNode adds a
    // missing view only to new nodes. Children waiting for destruction are still listed, and are
    // skipped so that a dying panel isn't reopened.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        Node* child = parent->child(i);
        if (child->name() == name && !child->destroyPending()) {
            child->setAsLastSibling();
            return child;
        }
    }
    Node* obj = engine::Runtime::get().resources().instantiate(path, parent, false);
    if (!obj) {
        engine::Log::error("panel " + name + ": template " + path + " made nothing; the panels stay as they are");
        return nullptr;
    }
    obj->setName(name);
    obj->setAsLastSibling();
    created = true;
    return obj;
}

void WindowSwitch::push(const Info& cur) {
    prePanel = cur;
    preStack.push_back(cur->name);
}

void WindowSwitch::leaveCurrent(const Node& obj, OpenPanelType openType) {
    // Reopening the current panel under its own name counts as no change, which keeps it from
    // being pushed beneath itself.
    const bool other = curPanel && curPanel->name != obj.name();
    switch (openType) {
    case OpenPanelType::Open_Mul:
        if (other) {
            push(curPanel);
            ShowPanel(curPanel->t.get(), false, curPanel->obj.get());
        }
        break;
    case OpenPanelType::Open_Single:
        if (other) {
            push(curPanel);
            ShowPanel(curPanel->t.get(), false, curPanel->obj.get());
        }
        // The cut runs after the push, so the panel just left is normally dropped too. With X,
        // BuildFuncPanel, Y stacked and Z current, the stack grows to X, BuildFuncPanel, Y, Z and
        // is cut back to X, BuildFuncPanel.
        ClearStack(true);
        break;
    case OpenPanelType::Open_NotDisable:
        if (other) push(curPanel);
        break;
    case OpenPanelType::Open_Single_WithFunction:
        break;
    }
}

void WindowSwitch::OpenWindow(Node* obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    if (!obj) return;
    leaveCurrent(*obj, openType);
    ShowPanel(t, true, obj);
    curPanel = std::make_shared<PanelInfo>(PanelInfo{obj->name(), obj, openType, isDestory, t});
    // The first entry of a name stays until that panel is destroyed on close.
    mPanelDic.try_emplace(curPanel->name, curPanel);
}

void WindowSwitch::PreOpenWindow(Node* obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    OpenWindow(obj, openType, isDestory, t);
    CloseCurrentWindow();
}

// Example: B was opened over A with Open_Mul, so the stack holds A. Closing hides B, pops A, finds
// it in the table, shows it and calls OnReInit on its view. If the popped name is not in the
// table, nothing becomes current.
void WindowSwitch::CloseCurrentWindow() {
    if (!curPanel) return;
    ShowPanel(curPanel->t.get(), false, curPanel->obj.get());
    if (curPanel->isDestory) {
        mPanelDic.erase(curPanel->name);
        if (Node* obj = curPanel->obj.get()) obj->destroy();
        curPanel->obj = nullptr;
    }
    curPanel = nullptr;
    const std::string top = PopStack();
    prePanel = GetPreObj();
    auto entry = mPanelDic.find(top);
    if (top.empty() || entry == mPanelDic.end()) return;
    curPanel = entry->second;
    ShowPanel(curPanel->t.get(), true, curPanel->obj.get());
    if (Node* obj = curPanel->obj.get())
        if (auto* view = obj->getComponent<BaseView>()) view->OnReInit();
}

void WindowSwitch::CloseAllWindow() {
    prePanel = nullptr;
    // Emptying the stack first leaves CloseCurrentWindow nothing to bring back. Hidden panels keep
    // their table entries.
    preStack.clear();
    CloseCurrentWindow();
}

void WindowSwitch::CloseSomePanel(int count) {
    // Each pass may make the panel below current, and the next pass closes that one. With C over
    // A, B, a count of 2 ends on A.
    for (; count > 0 && curPanel; --count) CloseCurrentWindow();
}

void WindowSwitch::ShowPanel(BaseView* t, bool isShow, Node* obj) {
    // A view takes over showing and hiding through its own hooks; the node's active flag is
    // switched here only when there is no view.
    if (t) {
        if (isShow)
            t->OnEnter();
        else
            t->OnExit();
    } else if (obj) {
        obj->setActive(isShow);
    }
}

void WindowSwitch::ClearStack(bool saveBuilding) {
    if (!saveBuilding) {
        prePanel = nullptr;
        preStack.clear();
        return;
    }
    // Everything above the topmost kept panel goes; that entry survives.
    while (!preStack.empty()) {
        const std::string& top = preStack.back();
        if (top.empty()) {
            prePanel = nullptr;
            preStack.clear();
            return;
        }
        if (top == kKeptPanel) {
            prePanel = GetPreObj();
            return;
        }
        preStack.pop_back();
    }
}

std::string WindowSwitch::PopStack() {
    if (preStack.empty()) return "";
    std::string top = std::move(preStack.back());
    preStack.pop_back();
    return top;
}

std::string WindowSwitch::PeekStack() const { return preStack.empty() ? "" : preStack.back(); }

WindowSwitch::Info WindowSwitch::GetPreObj() const {
    auto entry = mPanelDic.find(PeekStack());
    return entry == mPanelDic.end() ? nullptr : entry->second;
}

} // namespace CommonWorkFlow::UIBase
