#pragma once

// The offline earnings panel (uIOfflinePanel), opened by the screen manager
// with the rewarded seconds of absence.
class OfflinePanelSeam {
public:
    static constexpr const char* seamName = "offline panel";
    virtual ~OfflinePanelSeam() = default;

    // Called after the panel's node is activated.
    virtual void OnShow(int /*ticks*/) {}
};
