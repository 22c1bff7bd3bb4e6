// A text of a block level's record. A snapshot is taken, and put back, by copying the loop state
// whole, and a snapshot and the state it comes from or goes back to hold the same texts at most
// levels: a copy leaves a text that holds the same bytes already as it is. (The statement's own
// texts change too often for that to pay.)
#pragma once

#include <cstring>
#include <string>
#include <utility>

class statetext : public std::string {
public:
    using std::string::string;
    using std::string::operator=;
    statetext() = default;
    statetext(const statetext&) = default;
    statetext(statetext&&) noexcept = default;
    statetext(std::string text) : std::string(std::move(text)) {}
    statetext& operator=(statetext&&) noexcept = default;
    statetext& operator=(const statetext& other) {
        const bool same = size() == other.size() && (empty() || std::memcmp(data(), other.data(), size()) == 0);
        if (!same) std::string::operator=(other);
        return *this;
    }
};
