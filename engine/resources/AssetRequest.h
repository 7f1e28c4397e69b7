#pragma once
#include <memory>
#include <string>

#include "engine/resources/AssetBundle.h"

namespace engine {

// A package load in flight. Routines wait on `isDone`; then either `bundle`
// is set or `error` says what went wrong.
struct AssetRequest {
    std::string url;
    bool isDone = false;
    float progress = 0; // 0 queued, 0.5 read, 1 done
    std::string error;
    std::shared_ptr<AssetBundle> bundle;

    bool succeeded() const { return isDone && bundle != nullptr; }
};

} // namespace engine
