#pragma once
#include <string>

// How the reset and rebirth dialogs show what they pay: a factor now and
// after, each in red, appended to a caption of the text table.
namespace GainText {

// "x" + now, an arrow, "x" + after.
std::string nowAndAfter(const std::string& now, const std::string& after);
// A percent of the price as a factor, the way the top bar shows it: 100 is
// "1", 102 is "1.02", 110 is "1.1".
std::string percentAsFactor(int percent);

} // namespace GainText
