// Word sets: a hash of a few (lower-cased) bytes and linear probing in a table kept at most
// half full, so a lookup costs a compare or two.
#include "wordset.h"

#include <algorithm>

void wordset::insert(std::string word, int32_t value) {
    if (count(word)) return;
    if ((words.size() + 1) * 2 > slots.size()) grow();
    longest = std::max(longest, word.size());
    words.push_back(std::move(word));
    values.push_back(value);
    const size_t mask = slots.size() - 1;
    size_t i = hashword(words.back()) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = static_cast<uint32_t>(words.size());
}

void wordset::clear() {
    words.clear();
    values.clear();
    slots.clear();
    longest = 0;
}

void wordset::grow() {
    slots.assign(slots.empty() ? 64 : slots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (size_t k = 0; k < words.size(); ++k) {
        size_t i = hashword(words[k]) & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = static_cast<uint32_t>(k + 1);
    }
}
