#pragma once
#include <functional>

struct EngineInfo;

// The dialog that offers the reset of a fully upgraded line.
class ResetDialogSeam {
public:
    static constexpr const char* seamName = "reset dialog";
    virtual ~ResetDialogSeam() = default;

    // Once the player confirms, the dialog resets the line itself and then runs `reset`.
    virtual void openResetPanel(EngineInfo* /*info*/, std::function<void()> /*reset*/) {}
};
