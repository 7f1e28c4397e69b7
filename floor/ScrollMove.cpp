/*
 * Turns pointer movement into camera movement each frame, followed by inertia after release and a
 * bounce at the limits. update() measures the pointer through a second camera that stays still, so
 * the deltas hold pointer motion alone. deltaY is the drag step while the button is held and the
 * remaining speed once inertia runs. findCameras() has to succeed before the other helpers are
 * used, since they follow the camera pointers unchecked. Horizontal movement past a threshold goes
 * to BeltScroll alongside the drag.
 */
#include "floor/ScrollMove.h"

#include <cmath>

#include "core/GameMgr.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "floor/BeltScroll.h"

bool ScrollMove::findCameras() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (mainCamera && !mainCameraTr) mainCameraTr = &mainCamera->node();
    if (!otherCamera && mainCamera) {
        // A still twin of the main camera at y 0: drag steps must not feed back into themselves.
        engine::Node* twin = engine::Node::create("OtherCamera");
        twin->setPosition({0, 0, mainCameraTr->position().z});
        otherCamera = twin->addComponent<engine::Camera>();
        otherCamera->setOrthographicSize(mainCamera->orthographicSize());
        otherCamera->setViewport(mainCamera->viewport());
        // Disabled because it only converts coordinates and must not draw.
        otherCamera->setEnabled(false);
    }
    return mainCameraTr != nullptr;
}

float ScrollMove::cameraY() const { return mainCameraTr->position().y; }

void ScrollMove::setCameraY(float y) {
    const engine::Vec3 at = mainCameraTr->position();
    mainCameraTr->setPosition({at.x, y, at.z});
}

void ScrollMove::reportCamera() {
    if (BeltScroll* floor = BeltScroll::getInst()) floor->checkInCameraView(cameraY());
}

engine::Vec2 ScrollMove::pointerWorld() const {
    return otherCamera->screenToWorldPoint(engine::Runtime::get().input().mousePosition());
}

void ScrollMove::init(float minY, float maxY, float curPosY) {
    dragMinY = minY;
    dragMaxY = maxY;
    if (!findCameras()) return;
    // The camera keeps its depth: the view looks down z from in front of the floor.
    const engine::Vec3 at = mainCameraTr->position();
    mainCameraTr->setPosition({0, curPosY, at.z});
    reportCamera();
}

void ScrollMove::update() {
    GameMgr* gm = GameMgr::getInst();
    // While canControl is false the whole step is skipped, so inertia halts too; a missing GameMgr
    // does not block input.
    if ((gm && !gm->canControl) || !findCameras()) return;
    const engine::Input& input = engine::Runtime::get().input();
    auto& tweens = engine::Runtime::get().tweens();
    if (input.getMouseButtonDown(0)) {
        // A press takes the camera over from a running bounce; checkOutline(false) then puts it
        // inside the limits at once, so the drag starts from a valid position.
        if (seqTween.isActive()) tweens.kill(kBounceTweenId, true);
        seqTween = engine::Sequence();
        checkOutline(false);
        // Both points start equal, so the first delta is 0 and the camera does not jump from the
        // previous touch.
        touchWorldPos = preTouchWorldPos = pointerWorld();
        curDragOffsetY = 0;
        isDrag = false;
        autoMove = false;
    }
    if (input.getMouseButton(0)) {
        touchWorldPos = pointerWorld();
        deltaY = touchWorldPos.y - preTouchWorldPos.y;
        deltaX = (touchWorldPos.x - preTouchWorldPos.x) * dragXscale;
        if (std::fabs(deltaX) > maxAccelerateX) deltaX = maxAccelerateX;
        curDragOffsetY += deltaY;
        // The summed movement has to pass dragOffsetY before the camera follows, so a slight
        // jitter does not drag; isDrag then holds until the next press.
        if (std::fabs(curDragOffsetY) > dragOffsetY) isDrag = true;
        if (isDrag) {
            setCameraY(cameraY() - deltaY);
            reportCamera();
            checkOutline(true);
        }
        preTouchWorldPos = touchWorldPos;
        BeltScroll* floor = BeltScroll::getInst();
        if (deltaX > accelerateOffsetX) {
            accelerateX = true;
            // The still camera sits at y 0, so adding cameraY() gives the point's real height on
            // the floor.
            if (floor) floor->touchAccelerate(deltaX, {touchWorldPos.x, touchWorldPos.y + cameraY()});
        } else if (accelerateX && floor) {
            floor->touchAccelerate(0, touchWorldPos);
        }
    } else if (input.getMouseButtonUp(0)) {
        if (accelerateX) {
            if (BeltScroll* floor = BeltScroll::getInst()) floor->touchAccelerate(-1, touchWorldPos);
            if (gm) gm->countDrag();
        }
        if (isDrag) {
            autoMove = true;
            // The camera moves against the pointer, so an upward drag carries on downward. A last
            // step of 0.6 gives a speed of 0.3; a step of 6 gives 3, capped at 2.
            moveDir = deltaY > 0 ? -1 : 1;
            deltaY = std::min(std::fabs(deltaY) * scaleSpeed, maxSpeed);
        }
    }
    if (autoMove) {
        if (deltaY <= 0) {
            autoMove = false;
        } else {
            deltaY -= engine::Runtime::get().time().deltaTime() * autoMoveSpeed;
            setCameraY(cameraY() + deltaY * static_cast<float>(moveDir));
            reportCamera();
            checkOutline(true);
        }
    }
}

void ScrollMove::bounceTo(float limit, float overshoot) {
    // Inertia ends here, or it would move the camera against the tween.
    autoMove = false;
    auto& tweens = engine::Runtime::get().tweens();
    engine::Node& cam = *mainCameraTr;
    seqTween = tweens.sequence(this);
    seqTween.append(tweens.moveY(cam, overshoot, 0.45f).setEase(engine::Ease::InSine))
        .append(tweens.moveY(cam, limit, 0.35f).setEase(engine::Ease::OutSine))
        .appendCallback([this, limit] { setCameraY(limit); })
        .setId(kBounceTweenId);
}

void ScrollMove::checkOutline(bool ation) {
    const float y = cameraY();
    if (ation) {
        // With dragMinY 0, the camera at -0.3 and a step of 0.5, the bounce runs on to -0.5 and
        // then returns to 0.
        if (y < dragMinY) bounceTo(dragMinY, dragMinY - std::fabs(deltaY));
        else if (y > dragMaxY) bounceTo(dragMaxY, dragMaxY + std::fabs(deltaY));
        return;
    }
    if (y < dragMinY) {
        setCameraY(dragMinY);
        autoMove = false;
    } else if (y > dragMaxY) {
        setCameraY(dragMaxY);
        autoMove = false;
    }
}
