#pragma once
#include "engine/scene/Component.h"

class SdkMessageQueue;

// Drives the installed SDK from the frame loop and hands its queued messages
// to their scene objects, on the main thread, once per frame.
class SdkMessagePump : public engine::Component {
public:
    explicit SdkMessagePump(SdkMessageQueue* queue = nullptr);

    // A pump on its own node that survives scene switches.
    static SdkMessagePump* create();

protected:
    void update() override;

private:
    SdkMessageQueue& queue_;
};
