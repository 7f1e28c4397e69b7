#pragma once

// The rating prompt of the screen manager, asked for by the game state's
// play-time counter and by the line unlock offer.
class RatingPromptSeam {
public:
    static constexpr const char* seamName = "rating prompt";
    virtual ~RatingPromptSeam() = default;

    virtual void createEvaluate() {}
    // Opens the prompt if one was asked for before two minutes of play.
    virtual void autoOpenEvaluateUIWait() {}
    virtual void autoOpenEvaluateUI() {}
};
