/*
 * Formats the factors that the reset and rebirth dialogs show.
 */
#include "boosts/GainText.h"

namespace GainText {

std::string nowAndAfter(const std::string& now, const std::string& after) {
    return "<color=#FF0000>x" + now + "</color>\u2192<color=#FF0000>x" + after + "</color>";
}

std::string percentAsFactor(int percent) {
    std::string text = std::to_string(percent / 100);
    const int cents = percent % 100;
    if (cents == 0) return text;
    text += '.';
    // 102 leaves 2 cents, written "02"; 110 leaves 10, written "1" without the trailing zero.
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    return text;
}

} // namespace GainText
