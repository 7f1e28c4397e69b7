#pragma once
#include <string>
#include <string_view>
#include <vector>

// The per-line rebirth counts as the compact JSON text kept under the
// preference "EnginData": {"Rebirth0":n,"Rebirth1":n,...} in slot order.
class EnginData {
public:
    static constexpr int kSlots = 40;
    static constexpr int kMaxCount = 3; // a line is reborn at most three times

    static std::string toText(const std::vector<int>& counts);
    // Replaces `counts` with exactly kSlots entries read from `text` and
    // returns their sum. Whatever cannot be used counts 0 and is logged once.
    static int load(std::string_view text, std::vector<int>& counts);
};
