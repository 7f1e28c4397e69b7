#pragma once
#include <string_view>

// The kinds of tip the screen manager routes to a dialog.
enum class TipType : int {
    virusAccelerate = 0,
    productivityAccelerate = 1,
    mysteriousGift = 2,
    superAccelerate = 3,
    eventStatueTip = 4,
    offLineTip = 5,
    lvUpTip = 6,
};

// The value's own name ("offLineTip"): the ad scene reported when a tip opens.
std::string_view tipTypeName(TipType type);
