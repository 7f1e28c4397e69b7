#pragma once
#include <functional>

struct EngineInfo;

// The dialog that offers the reset of a fully upgraded line.
class ResetDialogSeam {
public:
    static constexpr const char* seamName = "reset dialog";
    virtual ~ResetDialogSeam() = default;

    // `reset` resets the line; it runs once, after the player has watched the dialog's video.
    virtual void openResetPanel(EngineInfo* /*info*/, std::function<void()> /*reset*/) {}
};
