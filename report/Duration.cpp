/*
 * Formats seconds as text for reading, rounding to the nearest whole second before splitting them
 * into units.
 */
#include "report/Duration.h"

#include <cmath>
#include <cstdio>

std::string clockText(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string durationText(double seconds) {
    const long s = std::lround(seconds);
    // Compared after rounding, so 86399.6 already reads "1d 00h 00m".
    if (s < 86400) return clockText(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%ldd %02ldh %02ldm", s / 86400, s / 3600 % 24, s / 60 % 60);
    return text;
}
