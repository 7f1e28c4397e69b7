#pragma once
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "save/EngineInfo.h"

// The lines' records by line id, enumerated in the order the ids were first
// added, as .NET's dictionary does: the file keeps that order, and the
// offline earnings walk the lines in it. A save holds a few dozen lines, so a
// search along the entries costs less than any hashing.
class EngineDic {
public:
    using value_type = std::pair<int, std::shared_ptr<EngineInfo>>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The record under `id`, added at the end when there is none.
    std::shared_ptr<EngineInfo>& operator[](int id) {
        if (const auto it = find(id); it != end()) return it->second;
        return entries_.emplace_back(id, nullptr).second;
    }
    const std::shared_ptr<EngineInfo>& at(int id) const {
        const auto it = find(id);
        if (it == end()) throw std::out_of_range("no line " + std::to_string(id));
        return it->second;
    }
    // Adds at the end unless `id` is there already; true when it was added.
    bool emplace(int id, std::shared_ptr<EngineInfo> info) {
        if (find(id) != end()) return false;
        entries_.emplace_back(id, std::move(info));
        return true;
    }
    iterator find(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == id) return it;
        return entries_.end();
    }
    const_iterator find(int id) const { return const_cast<EngineDic&>(*this).find(id); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    auto rbegin() { return entries_.rbegin(); }
    auto rend() { return entries_.rend(); }
    auto rbegin() const { return entries_.rbegin(); }
    auto rend() const { return entries_.rend(); }

private:
    std::vector<value_type> entries_;
};
