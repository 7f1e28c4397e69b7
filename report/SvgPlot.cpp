/*
 * Collects named series of points and renders them as one SVG string. svg first computes a Frame,
 * the value ranges over all series, and hands it to the axes and to each series, so ticks and data
 * share one mapping to pixels. Later elements cover earlier ones, so the order is background,
 * title, axes, series. On a log axis, points at or below zero are left out of both the ranges and
 * the drawing.
 */
#include "report/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

constexpr double kLeft = 80, kRight = 20, kTop = 36, kBottom = 48;

std::string number(double v) {
    char text[32];
    // Very large or small values take exponent form to stay short: 100000 gives 1e+05, 0.005 gives
    // 5e-03, while 2.5 stays 2.5. Zero is kept out of the small case.
    if (std::fabs(v) >= 1e5 || (v != 0 && std::fabs(v) < 1e-2)) std::snprintf(text, sizeof text, "%.0e", v);
    else std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// Round tick steps: 1, 2 or 5 times a power of ten, about five ticks.
double tickStep(double span) {
    // `span` must be above zero for the logarithm; frame sees to that. A span of 24 gives raw 4.8
    // and p 1, so the step is 5; a span of 35 gives raw 7, past 5, and falls through to 10.
    const double raw = span / 5, p = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

} // namespace

struct SvgPlot::Frame {
    double w, h, x0, x1, y0, y1;
    bool logY;
    // On a log axis y0 and y1 are exponents, while py takes plain values and gets their logarithm
    // here. The floor of 1e-300 keeps log10 finite.
    double value(double y) const { return logY ? std::log10(std::max(y, 1e-300)) : y; }
    double px(double x) const { return kLeft + (x - x0) / (x1 - x0) * (w - kLeft - kRight); }
    double py(double y) const { return h - kBottom - (value(y) - y0) / (y1 - y0) * (h - kTop - kBottom); }
};

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel, bool logY)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)), logY_(logY) {}

void SvgPlot::addLine(std::string name, std::string colour, Points points, bool steps) {
    series_.push_back({std::move(name), std::move(colour), std::move(points), steps, false});
}

void SvgPlot::addBars(std::string name, std::string colour, Points points) {
    series_.push_back({std::move(name), std::move(colour), std::move(points), false, true});
}

SvgPlot::Frame SvgPlot::frame(int width, int height) const {
    // The ranges start inside out, so the first usable point sets both ends. If none comes, x0
    // stays above x1 and both ranges become 0 to 1 below.
    Frame f{double(width), double(height), std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), logY_};
    for (const Series& s : series_)
        for (const auto& [x, y] : s.points) {
            if (logY_ && y <= 0) continue;
            f.x0 = std::min(f.x0, x), f.x1 = std::max(f.x1, x);
            f.y0 = std::min(f.y0, f.value(y)), f.y1 = std::max(f.y1, f.value(y));
        }
    if (f.x0 > f.x1) f.x0 = 0, f.x1 = 1, f.y0 = 0, f.y1 = 1;
    // A linear axis starts at zero or lower. A log axis is widened to whole decades, so values
    // from 30 to 4000 run from 10 to 10000.
    if (!logY_) f.y0 = std::min(f.y0, 0.0);
    else f.y0 = std::floor(f.y0), f.y1 = std::ceil(f.y1);
    // Equal ends would make px and py divide by zero.
    if (f.x1 - f.x0 < 1e-9) f.x1 = f.x0 + 1;
    if (f.y1 - f.y0 < 1e-9) f.y1 = f.y0 + 1;
    if (hasBars()) f.x0 -= 0.5, f.x1 += 0.5;
    return f;
}

bool SvgPlot::hasBars() const {
    return std::any_of(series_.begin(), series_.end(), [](const Series& s) { return s.bars; });
}

void SvgPlot::drawAxes(std::ostream& o, const Frame& f) const {
    const double width = f.w, height = f.h;
    // Log ticks stand on whole decades, thinned out past eight: 20 decades give a step of 3.
    const double yStep = logY_ ? std::max(1.0, std::ceil((f.y1 - f.y0) / 8)) : tickStep(f.y1 - f.y0);
    for (double t = std::ceil(f.y0 / yStep) * yStep; t <= f.y1 + 1e-9; t += yStep) {
        // py takes the logarithm itself, so the exponent is turned back into a value first.
        const double shown = logY_ ? std::pow(10, t) : t;
        const double y = f.py(shown);
        o << "<line x1='" << kLeft << "' x2='" << width - kRight << "' y1='" << y << "' y2='" << y << "' stroke='#e4e4e4'/>";
        o << "<text x='" << kLeft - 6 << "' y='" << y + 4 << "' text-anchor='end'>" << number(shown) << "</text>\n";
    }
    const double xStep = hasBars() ? std::max(1.0, tickStep(f.x1 - f.x0)) : tickStep(f.x1 - f.x0);
    for (double t = std::ceil(f.x0 / xStep) * xStep; t <= f.x1 + 1e-9; t += xStep) {
        const double x = f.px(t);
        o << "<line x1='" << x << "' x2='" << x << "' y1='" << height - kBottom << "' y2='" << height - kBottom + 5 << "' stroke='#444'/>";
        o << "<text x='" << x << "' y='" << height - kBottom + 18 << "' text-anchor='middle'>" << number(t) << "</text>\n";
    }
    o << "<line x1='" << kLeft << "' x2='" << width - kRight << "' y1='" << height - kBottom << "' y2='" << height - kBottom << "' stroke='#444'/>";
    o << "<line x1='" << kLeft << "' x2='" << kLeft << "' y1='" << kTop << "' y2='" << height - kBottom << "' stroke='#444'/>\n";
    o << "<text x='" << (kLeft + width - kRight) / 2 << "' y='" << height - 10 << "' text-anchor='middle'>" << escaped(xLabel_) << "</text>\n";
    o << "<text transform='translate(16," << (kTop + height - kBottom) / 2 << ") rotate(-90)' text-anchor='middle'>" << escaped(yLabel_) << "</text>\n";
}

void SvgPlot::drawSeries(std::ostream& o, const Frame& f, const Series& s) const {
    if (s.bars) {
        // 80 percent of one x unit, at least a pixel: ten levels across 800 pixels give bars 64
        // wide.
        const double barWidth = std::max(1.0, (f.w - kLeft - kRight) / (f.x1 - f.x0) * 0.8);
        for (const auto& [x, y] : s.points) {
            if (logY_ && y <= 0) continue;
            // Zero has no place on a log axis, so bars there stand on its lower edge.
            const double top = f.py(y), base = f.py(logY_ ? std::pow(10, f.y0) : 0);
            o << "<rect x='" << f.px(x) - barWidth / 2 << "' y='" << top << "' width='" << barWidth << "' height='"
              << std::max(0.0, base - top) << "' fill='" << s.colour << "'/>";
        }
        return;
    }
    o << "<polyline fill='none' stroke-width='2' stroke='" << s.colour << "' points='";
    double lastY = 0;
    bool first = true;
    for (const auto& [x, y] : s.points) {
        if (logY_ && y <= 0) continue;
        // The extra corner carries the old value across to the new x before the jump.
        if (s.steps && !first) o << f.px(x) << ',' << f.py(lastY) << ' ';
        o << f.px(x) << ',' << f.py(y) << ' ';
        lastY = y, first = false;
    }
    o << "'/>";
}

std::string SvgPlot::svg(int width, int height) const {
    const Frame f = frame(width, height);
    std::ostringstream o;
    o << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height << "' font-family='sans-serif' font-size='12'>\n";
    o << "<rect width='100%' height='100%' fill='white'/>\n";
    o << "<text x='" << kLeft << "' y='20' font-size='15' font-weight='bold'>" << escaped(title_) << "</text>\n";
    drawAxes(o, f);
    // Drawn last to first, so the first series lies on top; legends run leftwards from the right edge.
    double legendX = width - kRight;
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        drawSeries(o, f, *it);
        // An estimate: 8 pixels per byte of the name plus 30 for the swatch and gaps. At the
        // default width "level" moves the legend from 880 to 810.
        legendX -= 8 * double(it->name.size()) + 30;
        o << "<rect x='" << legendX << "' y='10' width='12' height='12' fill='" << it->colour << "'/><text x='" << legendX + 16
          << "' y='20'>" << escaped(it->name) << "</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}
