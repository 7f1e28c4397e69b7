/*
 * Answers questions about one widget dump without touching the runtime. The lookups build on each
 * other: an exact path match, then visibility, then whether the widget is enabled, and the label
 * readers go through the visible one. Returned pointers lead into the view's own list, so they
 * last no longer than the view. The dump is not refreshed, so a later moment needs a new view.
 */
#include "driver/ScreenView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace driver {

namespace {

constexpr std::string_view kFloorPrefix = "BeltScroll/engine";
constexpr std::string_view kLevel = "GameUIMgr/topPanelUI/lvBadge/lvTxt";
constexpr std::string_view kTopBar = "GameUIMgr/topPanelUI";

} // namespace

std::string linePanel(int line) { return std::string(kFloorPrefix) + std::to_string(line) + "/engineUI/"; }

// Reads the digits right after the prefix and ignores what follows:
// "BeltScroll/engine12/engineUI/x" gives 12, "BeltScroll/engineUI" gives nothing.
std::optional<int> lineOf(std::string_view path) {
    if (!path.starts_with(kFloorPrefix)) return std::nullopt;
    path.remove_prefix(kFloorPrefix.size());
    int line = 0;
    const auto [end, ec] = std::from_chars(path.data(), path.data() + path.size(), line);
    if (ec != std::errc{} || end == path.data()) return std::nullopt;
    return line;
}

// The suffixes are kept by reference, so the caller's vector has to outlive the view.
ScreenView::ScreenView(std::vector<Widget> widgets, const std::vector<std::string>& suffixes)
    : widgets_(std::move(widgets)), suffixes_(suffixes) {}

const Widget* ScreenView::active(std::string_view path) const {
    for (const Widget& w : widgets_)
        if (w.path == path) return &w;
    return nullptr;
}

const Widget* ScreenView::shown(std::string_view path) const {
    const Widget* w = active(path);
    return w && w->visible ? w : nullptr;
}

const Widget* ScreenView::button(std::string_view path) const {
    const Widget* w = shown(path);
    // A widget with no interactable state, such as a plain label, counts as no button.
    return w && w->interactable.value_or(false) ? w : nullptr;
}

std::vector<const Widget*> ScreenView::buttonsNamed(std::string_view name) const {
    std::vector<const Widget*> out;
    for (const Widget& w : widgets_)
        if (w.visible && w.interactable.value_or(false) && w.type == "Button" && w.name() == name) out.push_back(&w);
    return out;
}

std::optional<std::string> ScreenView::text(std::string_view path) const {
    const Widget* w = shown(path);
    if (!w || !w->text) return std::nullopt;
    return w->text;
}

std::optional<double> ScreenView::amount(std::string_view path) const {
    const auto t = text(path);
    return t ? parseAmount(*t) : std::nullopt;
}

// "$1.25M" → log10(1.25e6); "$1,250" → log10(1250); "$0" → -inf. Read by
// hand: not every standard library the game builds with parses floats.
std::optional<double> ScreenView::parseAmount(std::string_view t) const {
    // Whatever stands before the first digit, such as a currency sign, is skipped.
    auto at = std::find_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (at == t.end()) return std::nullopt;
    double mantissa = 0, scale = 1;
    bool fraction = false;
    for (; at != t.end(); ++at) {
        if (*at >= '0' && *at <= '9') {
            if (fraction) scale /= 10;
            // For "1.25" the scale goes 0.1, 0.01 and the mantissa 1, 1.2, 1.25.
            mantissa = fraction ? mantissa + (*at - '0') * scale : mantissa * 10 + (*at - '0');
        } else if (*at == '.' && !fraction) {
            fraction = true;
        } else if (*at != ',') {
            break;
        }
    }
    std::string_view rest = t.substr(static_cast<std::size_t>(at - t.begin()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t unit = 0;
    if (!rest.empty()) {
        // The whole remainder must equal a suffix, or the label reads no amount. Index 0 is passed
        // over because a label without a suffix already has unit 0; the check for an empty list
        // keeps the start iterator valid.
        const auto found = std::find(suffixes_.begin() + (suffixes_.empty() ? 0 : 1), suffixes_.end(), rest);
        if (found == suffixes_.end()) return std::nullopt;
        unit = static_cast<std::size_t>(found - suffixes_.begin());
    }
    // Zero has no logarithm; minus infinity still compares below every positive amount.
    if (mantissa <= 0) return -INFINITY;
    // Each suffix step is a factor of 1000, added as 3 so that huge amounts stay within a double.
    // With unit 2, 1.25 gives 0.097 + 6 = 6.097.
    return std::log10(mantissa) + 3.0 * static_cast<double>(unit);
}

std::optional<int> ScreenView::level() const {
    const auto t = text(kLevel);
    if (!t) return std::nullopt;
    int level = 0;
    // The label has to begin with the number; text after it is ignored.
    const auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), level);
    return ec == std::errc{} ? std::optional(level) : std::nullopt;
}

std::vector<int> ScreenView::linesInView() const {
    std::vector<int> lines;
    for (const Widget& w : widgets_) {
        // Only the panel node itself counts, not the widgets under it.
        if (!w.visible || !w.path.ends_with("/engineUI")) continue;
        if (const auto line = lineOf(w.path)) lines.push_back(*line);
    }
    // Sorting comes first because unique drops only neighbouring duplicates: 3, 1, 3 becomes 1, 3.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The floor's middle, where the lines are, is covered when a dialog is up.
bool ScreenView::dialogOpen() const {
    // A dialog is known by a visible close or collect button outside the top bar; one without such
    // a button is not noticed.
    for (const Widget& w : widgets_)
        if (w.path.starts_with("GameUIMgr/") && !w.path.starts_with(kTopBar) && w.visible && w.type == "Button" &&
            (w.name() == "CloseButton" || w.name() == "closeBtn" || w.name() == "CollectButton" || w.name() == "collectBtn"))
            return true;
    return false;
}

} // namespace driver
