/*
 * Shows, hides and destroys a panel by acting on the component's node.
 */
#include "uikit/UIBase/BaseView.h"

namespace CommonWorkFlow::UIBase {

void BaseView::OnEnter() { node().setActive(true); }

void BaseView::OnExit() { node().setActive(false); }

void BaseView::DestroySelf() { node().destroy(); }

} // namespace CommonWorkFlow::UIBase
