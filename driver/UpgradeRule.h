#pragma once
#include <optional>

#include "core/BeltUpType.h"
#include "core/BigInteger.h"

class GameMgr;

// Which upgrade an attentive player buys next: of every axis of every
// unlocked line, the one with the lowest cost per gold a minute it adds.
// Profit adds the price step times the line's items a minute, production
// adds the price times the items a minute its next level adds. Belt speed
// adds no income of its own; it is bought when production leads it by
// `kBeltLag` levels, so the belts keep up and the line still pays while it is
// off screen (past BeltScroll::kMostHiddenLead a hidden line earns nothing),
// and it is then worth what the next production step adds.
struct UpgradeRule {
    static constexpr int kBeltLag = 25;
    static constexpr int kMaxLevel = 100;

    struct Choice {
        int line = 0;
        BeltUpType type = BeltUpType::earn;
        BigInteger cost, gain; // gold, and gold a minute added
    };

    // The best upgrade whether or not it is affordable yet; nothing when all are at the top.
    static std::optional<Choice> best(const GameMgr& game);
};
