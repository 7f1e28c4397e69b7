#pragma once

struct EngineInfo;

// The dialog that raises a line's rebirth count, reached from the line's
// panel once the line has been reset three times.
class RebirthDialogSeam {
public:
    static constexpr const char* seamName = "rebirth dialog";
    virtual ~RebirthDialogSeam() = default;

    virtual void openRebirthPanel(EngineInfo* /*info*/) {}
};
