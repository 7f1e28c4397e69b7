#pragma once
#include <string>

// Seconds, rounded, as "1:02:03"; a duration past a day as "3d 04h 05m".
std::string clockText(double seconds);
std::string durationText(double seconds);
