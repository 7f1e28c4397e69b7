#pragma once
#include <initializer_list>
#include <string>
#include <utility>

class GameMgr;
class GameDataMgr;
class BeltScroll;

// The aim the top bar names under its experience bar, so a player always
// knows what the gold is for: the experience still missing and what the next
// level brings (a line, or how far off the next one is). Once no level ahead
// opens a line, resets and rebirths keep paying, so the aim becomes the next
// of those.
namespace NextGoal {

// Text ids, each with the placeholders it fills in.
inline constexpr int kLineAtNextLevel = 3200; // {gold} {level} {line}
inline constexpr int kLineLater = 3201;       // {gold} {level} {lineLevel}
inline constexpr int kLevelUpForLine = 3202;  // {line}
inline constexpr int kLevelUpLineLater = 3203; // {lineLevel}
inline constexpr int kResetLine = 3204;       // {line}
inline constexpr int kMaxOutLine = 3205;      // {line}
inline constexpr int kRebirthLine = 3206;     // {line}
inline constexpr int kAllDone = 3207;

// The goal in the current language. `floor` tells which lines are full;
// without it no line counts as full.
std::string text(GameMgr& game, const BeltScroll* floor, const GameDataMgr& data);

// `text` with every "{name}" of `values` replaced, in any order the language needs.
std::string fillIn(std::string text, std::initializer_list<std::pair<const char*, std::string>> values);

} // namespace NextGoal
