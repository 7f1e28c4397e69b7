/*
 * Small setters that change one part of a node, UI rectangle or widget and keep the rest. The axis
 * setters pass a lambda to an edit helper, which checks for null, reads the current value, lets
 * the lambda alter it and writes it back. The active, enabled and parent setters compare first, so
 * that a call asking for the present state normally does nothing.
 */
#include "uikit/util/TransformExtension.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/color/HexColor.h"

namespace CommonWorkFlow {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The lambda edits a copy, and the node does not move until the setter runs. Axes the lambda
// leaves alone are written back with the values just read.
template <class Edit>
void editLocalPosition(Node* tr, Edit edit) {
    if (!tr) return;
    Vec3 p = tr->localPosition();
    edit(p);
    tr->setLocalPosition(p);
}

// Same pattern in world space: SetWorldPosX with 5 asks for world x 5, wherever the parent stands.
template <class Edit>
void editWorldPosition(Node* tr, Edit edit) {
    if (!tr) return;
    Vec3 p = tr->position();
    edit(p);
    tr->setPosition(p);
}

template <class Edit>
void editLocalScale(Node* tr, Edit edit) {
    if (!tr) return;
    Vec3 s = tr->localScale();
    edit(s);
    tr->setLocalScale(s);
}

template <class Edit>
void editAnchoredPosition(engine::RectTransform* rt, Edit edit) {
    if (!rt) return;
    Vec2 p = rt->anchoredPosition();
    edit(p);
    rt->setAnchoredPosition(p);
}

template <class Edit>
void editSizeDelta(engine::RectTransform* rt, Edit edit) {
    if (!rt) return;
    Vec2 s = rt->sizeDelta();
    edit(s);
    rt->setSizeDelta(s);
}

// Takes the base Component, so images and texts share one check.
void setEnabledIfDifferent(engine::Component* c, bool enabled) {
    if (c && c->enabled() != enabled) c->setEnabled(enabled);
}

} // namespace

// Clears the local position only; rotation and scale are kept.
void TransformExtension::ReSet(Node* tr) {
    if (tr) tr->setLocalPosition({0, 0, 0});
}

// Replaces all three axes, z included, unlike SetLocalScale.
void TransformExtension::SetScale(Node* tr, Vec3 scale) {
    if (tr) tr->setLocalScale(scale);
}

void TransformExtension::SetLocalScaleX(Node* tr, float x) { editLocalScale(tr, [x](Vec3& s) { s.x = x; }); }
void TransformExtension::SetLocalScaleY(Node* tr, float y) { editLocalScale(tr, [y](Vec3& s) { s.y = y; }); }
// A size of 2 turns a scale of (1, 1, 1) into (2, 2, 1).
void TransformExtension::SetLocalScale(Node* tr, float size) {
    editLocalScale(tr, [size](Vec3& s) { s.x = s.y = size; });
}

void TransformExtension::SetWorldPosX(Node* tr, float v) { editWorldPosition(tr, [v](Vec3& p) { p.x = v; }); }
void TransformExtension::SetWorldPosY(Node* tr, float v) { editWorldPosition(tr, [v](Vec3& p) { p.y = v; }); }
void TransformExtension::SetWorldPosZ(Node* tr, float v) { editWorldPosition(tr, [v](Vec3& p) { p.z = v; }); }
void TransformExtension::SetLocalPosX(Node* tr, float v) { editLocalPosition(tr, [v](Vec3& p) { p.x = v; }); }
void TransformExtension::SetLocalPosY(Node* tr, float v) { editLocalPosition(tr, [v](Vec3& p) { p.y = v; }); }
void TransformExtension::SetLocalPosZ(Node* tr, float v) { editLocalPosition(tr, [v](Vec3& p) { p.z = v; }); }

void TransformExtension::SetRectPosX(engine::RectTransform* rt, float v) {
    editAnchoredPosition(rt, [v](Vec2& p) { p.x = v; });
}
void TransformExtension::SetRectPosY(engine::RectTransform* rt, float v) {
    editAnchoredPosition(rt, [v](Vec2& p) { p.y = v; });
}
// The value goes into the size delta as given; anchors are not consulted here.
void TransformExtension::SetRectSizeX(engine::RectTransform* rt, float v) {
    editSizeDelta(rt, [v](Vec2& s) { s.x = v; });
}
void TransformExtension::SetRectSizeY(engine::RectTransform* rt, float v) {
    editSizeDelta(rt, [v](Vec2& s) { s.y = v; });
}

void TransformExtension::SetActiveEx(Node* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->setActive(active);
}

// Switches the component's whole node, not the component's own enabled flag.
void TransformExtension::SetActiveEx(engine::Component* obj, bool active) {
    if (obj) SetActiveEx(&obj->node(), active);
}

void TransformExtension::SetImageEnable(engine::Image* img, bool active) { setEnabledIfDifferent(img, active); }
void TransformExtension::SetTextEnable(engine::Text* text, bool active) { setEnabledIfDifferent(text, active); }

void TransformExtension::TextGray(engine::Text* text) {
    if (text) text->setColor(HexColor::HexToColor("525252FF"));
}

// Sets a fixed colour; whatever colour the label had before TextGray is not remembered.
void TransformExtension::TextNormal(engine::Text* text) {
    if (text) text->setColor(HexColor::HexToColor("FFE7C6FF"));
}

void TransformExtension::SetParentEx(Node* tran, Node* parent, bool worldPositionStays) {
    if (!tran) return;
    // A node without a parent goes on to setParent even when the new parent is null too. When the
    // parents match, worldPositionStays has no effect.
    if (tran->parent() == nullptr || tran->parent() != parent) tran->setParent(parent, worldPositionStays);
}

} // namespace CommonWorkFlow
