#include "driver/ScreenView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace driver {

namespace {

constexpr std::string_view kFloorPrefix = "BeltScroll/engine";
constexpr std::string_view kBalance = "GameUIMgr/topPanelUI/goldTxt";
constexpr std::string_view kLevel = "GameUIMgr/topPanelUI/lvBadge/lvTxt";
constexpr std::string_view kTopBar = "GameUIMgr/topPanelUI";

} // namespace

std::string linePanel(int line) { return std::string(kFloorPrefix) + std::to_string(line) + "/engineUI/"; }

std::optional<int> lineOf(std::string_view path) {
    if (!path.starts_with(kFloorPrefix)) return std::nullopt;
    path.remove_prefix(kFloorPrefix.size());
    int line = 0;
    const auto [end, ec] = std::from_chars(path.data(), path.data() + path.size(), line);
    if (ec != std::errc{} || end == path.data()) return std::nullopt;
    return line;
}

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

// "$1.25M" → log10(1.25e6); "$0" → -inf.
std::optional<double> ScreenView::parseAmount(std::string_view t) const {
    const auto digit = std::find_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit == t.end()) return std::nullopt;
    const char* from = &*digit;
    double mantissa = 0;
    const auto [end, ec] = std::from_chars(from, t.data() + t.size(), mantissa);
    if (ec != std::errc{}) return std::nullopt;
    std::string_view rest(end, static_cast<std::size_t>(t.data() + t.size() - end));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t unit = 0;
    if (!rest.empty()) {
        const auto found = std::find(suffixes_.begin() + 1, suffixes_.end(), rest);
        if (found == suffixes_.end()) return std::nullopt;
        unit = static_cast<std::size_t>(found - suffixes_.begin());
    }
    if (mantissa <= 0) return -INFINITY;
    return std::log10(mantissa) + 3.0 * static_cast<double>(unit);
}

std::optional<int> ScreenView::level() const {
    const auto t = text(kLevel);
    if (!t) return std::nullopt;
    int level = 0;
    const auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), level);
    return ec == std::errc{} ? std::optional(level) : std::nullopt;
}

std::optional<double> ScreenView::balance() const { return amount(kBalance); }

std::vector<int> ScreenView::linesInView() const {
    std::vector<int> lines;
    for (const Widget& w : widgets_) {
        if (!w.visible || !w.path.ends_with("/engineUI")) continue;
        if (const auto line = lineOf(w.path)) lines.push_back(*line);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

bool ScreenView::lineUnlocked(int line) const { return active(linePanel(line) + "upBtnTr") != nullptr; }

// The floor's middle, where the lines are, is covered when a dialog is up.
bool ScreenView::dialogOpen() const {
    for (const Widget& w : widgets_)
        if (w.path.starts_with("GameUIMgr/") && !w.path.starts_with(kTopBar) && w.visible && w.type == "Button" &&
            (w.name() == "CloseButton" || w.name() == "closeBtn" || w.name() == "CollectButton" || w.name() == "collectBtn"))
            return true;
    return false;
}

} // namespace driver
