#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// Splits a label's text at its colour tags, <color=#RRGGBB>...</color> or
// #RRGGBBAA, which may nest. Text outside any tag takes `base`; a tag's colour
// keeps base's opacity so fading a label fades its coloured words too. A tag
// that is unknown, malformed or left unmatched stays in the text as written.
std::vector<TextRun> parseColorTags(std::string_view text, Color base);

} // namespace engine
