#pragma once
#include "engine/math/Vec3.h"

namespace engine {
class Component;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace CommonWorkFlow {

// One-line shortcuts on nodes, UI rectangles and widgets. Null arguments are ignored.
class TransformExtension {
public:
    static void ReSet(engine::Node* tr);
    static void SetScale(engine::Node* tr, engine::Vec3 scale);
    static void SetLocalScaleX(engine::Node* tr, float x);
    static void SetLocalScaleY(engine::Node* tr, float y);
    // x and y; z is kept.
    static void SetLocalScale(engine::Node* tr, float size);
    static void SetWorldPosX(engine::Node* tr, float v);
    static void SetWorldPosY(engine::Node* tr, float v);
    static void SetWorldPosZ(engine::Node* tr, float v);
    static void SetLocalPosX(engine::Node* tr, float v);
    static void SetLocalPosY(engine::Node* tr, float v);
    static void SetLocalPosZ(engine::Node* tr, float v);
    static void SetRectPosX(engine::RectTransform* rt, float v);
    static void SetRectPosY(engine::RectTransform* rt, float v);
    static void SetRectSizeX(engine::RectTransform* rt, float v);
    static void SetRectSizeY(engine::RectTransform* rt, float v);
    // The node's own flag, touched only when it differs (no needless enable/disable calls).
    static void SetActiveEx(engine::Node* obj, bool active);
    static void SetActiveEx(engine::Component* obj, bool active);
    static void SetImageEnable(engine::Image* img, bool active);
    static void SetTextEnable(engine::Text* text, bool active);
    static void TextGray(engine::Text* text);
    static void TextNormal(engine::Text* text);
    // Leaves a node that already has this parent alone, local values and all.
    static void SetParentEx(engine::Node* tran, engine::Node* parent, bool worldPositionStays);
};

} // namespace CommonWorkFlow
