#pragma once

namespace engine {

// Progress of a background load. A scene load stops at 0.9 while activation
// is held back and reaches 1 (done) once the new scene is active.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

} // namespace engine
