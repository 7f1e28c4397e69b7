#pragma once
#include <vector>

#include "engine/scene/Seam.h"
#include "floor/GuideSeam.h"

// A tutorial hand that remembers where it was asked to point; it serves the
// guide seam while it lives.
struct RecordingGuide : GuideSeam {
    std::vector<int> steps;
    std::vector<engine::Node*> targets;
    bool guiding = false;

    void createGuide(int index, engine::Node* parentTR) override {
        steps.push_back(index);
        targets.push_back(parentTR);
        guiding = true;
    }
    bool isGuiding() const override { return guiding; }
    void removeGuide() override { guiding = false; }

    engine::Seam<GuideSeam>::Scoped bound{this};
};
