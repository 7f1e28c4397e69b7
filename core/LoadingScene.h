#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
struct AsyncOperation;
} // namespace engine

// The loading screen: loads the play scene in the background and lets it in
// only after a counter has run from 1 to 100, one step per frame, fading the
// logo in along the way. A quick load therefore still shows the screen for
// at least 100 frames.
class LoadingScene : public engine::Component {
public:
    static constexpr const char* kNextScene = "GameMainScreen";

    // The logo's opacity for x = counter × 0.03 (0 … 3): an ease-out fade-in
    // over the first third of the counter, then fully visible, so the logo is
    // settled well before the play scene takes over.
    static float defaultLerpCurve(float x);

    // Runs the loading routine again from 0.
    void LoadButton();

    int displayProgress() const { return displayProgress_; }
    int toProgress() const { return toProgress_; }

    engine::Ref<engine::Image> Image;          // the logo
    std::function<float(float)> m_LerpCurve = defaultLerpCurve;
    // Optional progress look: a filled bar and a "caption  42%" label.
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    std::string caption;

protected:
    void start() override;

private:
    engine::Routine loadRoutine();
    void show(int value);

    int displayProgress_ = 0;
    int toProgress_ = 0;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
