#pragma once
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

// A small line or bar chart as inline SVG: axes with ticks, a linear or
// decimal-log y axis, one colour per series.
class SvgPlot {
public:
    using Points = std::vector<std::pair<double, double>>;

    SvgPlot(std::string title, std::string xLabel, std::string yLabel, bool logY = false);

    // A polyline; `steps` holds each value until the next point (a level, a line count).
    void addLine(std::string name, std::string colour, Points points, bool steps = false);
    // One bar per point, centred on its x.
    void addBars(std::string name, std::string colour, Points points);

    std::string svg(int width = 900, int height = 320) const;

private:
    struct Series {
        std::string name, colour;
        Points points;
        bool steps = false, bars = false;
    };
    struct Frame; // the plot area and its value ranges

    Frame frame(int width, int height) const;
    bool hasBars() const;
    void drawAxes(std::ostream& o, const Frame& f) const;
    void drawSeries(std::ostream& o, const Frame& f, const Series& s) const;

    std::string title_, xLabel_, yLabel_;
    bool logY_;
    std::vector<Series> series_;
};
