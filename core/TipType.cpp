#include "core/TipType.h"

std::string_view tipTypeName(TipType type) {
    switch (type) {
    case TipType::virusAccelerate: return "virusAccelerate";
    case TipType::productivityAccelerate: return "productivityAccelerate";
    case TipType::mysteriousGift: return "mysteriousGift";
    case TipType::superAccelerate: return "superAccelerate";
    case TipType::eventStatueTip: return "eventStatueTip";
    case TipType::offLineTip: return "offLineTip";
    case TipType::lvUpTip: return "lvUpTip";
    }
    // A number cast from outside the enumeration reads as its value, like an enum's name would.
    return "unknown";
}
