#pragma once
#include "engine/scene/Component.h"

// Tells the installed analytics client when the app goes to the background,
// comes back and quits, so that it can end its session and send what it holds.
class AnalyticsLifecycle : public engine::Component {
public:
    // On its own node that survives scene switches.
    static AnalyticsLifecycle* create();

    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};
