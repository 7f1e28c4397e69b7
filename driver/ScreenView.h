#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/UiDump.h"

namespace driver {

// One look at the screen: the widget dump, and what a player reads off it.
// Amounts of gold are read from their labels ("$1.25M") as powers of ten,
// through the game's unit suffixes, which a player learns from the screen.
class ScreenView {
public:
    ScreenView(std::vector<Widget> widgets, const std::vector<std::string>& suffixes);

    const Widget* active(std::string_view path) const;  // drawn somewhere, maybe off screen
    const Widget* shown(std::string_view path) const;   // on screen, uncovered
    const Widget* button(std::string_view path) const;  // shown and not greyed out
    // Every shown, enabled button whose name is `name`, in drawing order.
    std::vector<const Widget*> buttonsNamed(std::string_view name) const;
    const std::vector<Widget>& widgets() const { return widgets_; }

    std::optional<std::string> text(std::string_view path) const; // of a shown label
    // log10 of the gold a shown label reads; nullopt when it reads no amount.
    std::optional<double> amount(std::string_view path) const;
    std::optional<double> parseAmount(std::string_view text) const;
    std::optional<int> level() const;   // the top bar's level badge

    // Lines whose panel is on screen, lowest first; locked ones too.
    std::vector<int> linesInView() const;
    bool dialogOpen() const;            // a dialog covers the floor

private:
    std::vector<Widget> widgets_;
    const std::vector<std::string>& suffixes_;
};

// Where the line panels are: "BeltScroll/engine<N>/engineUI/...".
std::string linePanel(int line);
std::optional<int> lineOf(std::string_view path);

} // namespace driver
