#pragma once

// The random-event button, as the platform helper's leaving report needs it.
class EventButtonSeam {
public:
    static constexpr const char* seamName = "event button";
    virtual ~EventButtonSeam() = default;

    // The button is showing a boost that was offered and not yet taken.
    virtual bool havaNoUseBuff() { return false; }
};
