#pragma once
#include <functional>

namespace CommonWorkFlow {

// The framework's callables: zero to four arguments, no result. The
// parameterless one, `Callback<>`, is the usual completion callback.
template <class... Args>
using Callback = std::function<void(Args...)>;

} // namespace CommonWorkFlow
