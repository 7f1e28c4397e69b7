#pragma once

// The statue boost panel (uISunBuffPanel), opened by the screen manager.
class SunBuffPanelSeam {
public:
    static constexpr const char* seamName = "sun-buff panel";
    virtual ~SunBuffPanelSeam() = default;

    // Called after the panel's node is activated.
    virtual void OnShow(int /*ticks*/) {}
};
