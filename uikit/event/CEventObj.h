#pragma once
#include <cstdint>
#include <string>

#include "uikit/Callback.h"

namespace CommonWorkFlow {

// The framework bus's message. The bus never looks inside; the fields are a
// contract between publishers and listeners.
struct CEventObj {
    std::int32_t PlayerID = 0;
    std::string KeyName;
    Callback<> EventType0;
};

} // namespace CommonWorkFlow
