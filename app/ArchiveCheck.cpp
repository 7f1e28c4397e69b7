/*
 * Lists what is wrong with a readable save as sentences for people, in a fixed order: the plain
 * fields first, then the line records, then the boosts. Each check appends to one shared vector
 * and carries on, so a single call reports every problem these checks can find, and an empty
 * result means they found none. The archive is only read.
 */
#include "app/ArchiveCheck.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"

namespace {

constexpr int kMaxAxisLevel = 100; // the upgrade buttons stop there
// The messages in checkLine() spell these limits out as "1..100" and "0..3", so a change to either
// constant has to be made in the text as well.
constexpr int kMaxResets = 3;

bool decimal(const std::string& s) {
    // all_of is true for an empty range, hence the separate test. The lambda takes unsigned char
    // because std::isdigit is undefined for negative char values. "007" passes; "-5" and "1.5" do
    // not.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An absent day passes, so problems() can dereference the optional in its messages: it gets there
// only when a value is present.
bool dayString(const std::optional<std::string>& day) { return !day || (day->size() == 8 && decimal(*day)); }

void checkLine(int key, const std::shared_ptr<EngineInfo>& line, std::vector<std::string>& out) {
    const std::string name = "line " + std::to_string(key);
    if (!line) {
        out.push_back(name + " has no record");
        return;
    }
    if (line->id != key) out.push_back(name + " holds the record of line " + std::to_string(line->id));
    if (line->state != 0 && line->state != 2) out.push_back(name + ": state " + std::to_string(line->state) + " is neither 0 (locked) nor 2 (unlocked)");
    const std::pair<const char*, int> axes[] = {
        {"earnLv", line->earnLv}, {"productivityLv", line->productivityLv}, {"beltLv", line->beltLv}};
    for (const auto& [axis, lv] : axes)
        if (lv < 1 || lv > kMaxAxisLevel) out.push_back(name + ": " + axis + " " + std::to_string(lv) + " is outside 1..100");
    if (line->resetCount < 0 || line->resetCount > kMaxResets)
        out.push_back(name + ": resetCount " + std::to_string(line->resetCount) + " is outside 0..3");
}

void checkBuff(std::size_t index, const std::shared_ptr<EventBuffInfo>& buff, std::vector<std::string>& out) {
    const std::string name = "boost " + std::to_string(index);
    if (!buff) {
        out.push_back(name + " has no record");
        return;
    }
    const int type = static_cast<int>(buff->type);
    // Takes ads as the highest kind; a kind numbered above it would be reported as unknown.
    if (type < 0 || type > static_cast<int>(gameEventType::ads)) out.push_back(name + ": unknown kind " + std::to_string(type));
    // Both ends are allowed, 0 and the full time. A negative total is caught too, since 0 left of
    // -1 already exceeds it.
    if (buff->times < 0 || buff->times > buff->totalTime)
        out.push_back(name + ": " + std::to_string(buff->times) + " s left of " + std::to_string(buff->totalTime));
}

} // namespace

std::vector<std::string> ArchiveCheck::problems(const Archive& a) {
    std::vector<std::string> out;
    if (a.level < 1) out.push_back("level " + std::to_string(a.level) + " is below 1");
    if (!decimal(a.gold)) out.push_back("gold " + engine::Log::quote(a.gold) + " is not a decimal number");
    if (!decimal(a.needExp)) out.push_back("needExp " + engine::Log::quote(a.needExp) + " is not a decimal number");
    if (a.loginNum < 0) out.push_back("loginNum " + std::to_string(a.loginNum) + " is negative");
    if (!dayString(a.birthDay)) out.push_back("birthDay " + engine::Log::quote(*a.birthDay) + " is not a yyyyMMdd day");
    if (!dayString(a.preLoginDay)) out.push_back("preLoginDay " + engine::Log::quote(*a.preLoginDay) + " is not a yyyyMMdd day");
    if (a.engineDic)
        for (const auto& [key, line] : *a.engineDic) checkLine(key, line, out);
    if (a.buffLst)
        for (std::size_t i = 0; i < a.buffLst->size(); ++i) checkBuff(i, (*a.buffLst)[i], out);
    return out;
}
