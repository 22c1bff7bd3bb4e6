// Word lookups without copies: a hashed set of words looked up by a text or by its ASCII lower
// case (the form the word tables are written in), and a text's lower case on the stack.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether text is exactly the literal: a compare the compiler keeps inline, where the
// library's operator may call out for a byte or two.
template <size_t N>
inline bool istext(std::string_view text, const char (&literal)[N]) {
    return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

inline char lowerascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether text is the lower-case word in any ASCII case. Inline: most calls name a word whose
// length the compiler knows, and a text of another length costs a compare.
inline bool isword(std::string_view text, std::string_view lowerword) {
    if (text.size() != lowerword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lowerascii(text[i]) != lowerword[i]) return false;
    return true;
}

// Whether text is one of the lower-case words in any ASCII case: for the few words of a
// statement's head, where a hashed set would not pay.
inline bool iswordamong(std::string_view text, std::span<const std::string_view> lowerwords) {
    for (std::string_view word : lowerwords)
        if (isword(text, word)) return true;
    return false;
}

// A few lower-case words looked up in any ASCII case, as iswordamong does, for a list asked
// of many texts: a text of a length and first letter that no word of the list has together is
// ruled out before a word is compared.
template <size_t N>
class fewwords {
public:
    constexpr fewwords(const std::string_view (&list)[N]) {
        for (size_t i = 0; i < N; ++i) {
            const std::string_view w = list[i];
            words[i] = w;
            if (w.empty() || w.size() >= maxscreened || w[0] < 'a' || w[0] > 'z') screened = false;
            else initialsbylength[w.size()] |= uint32_t(1) << (w[0] - 'a');
        }
    }
    bool holds(std::string_view text) const {
        if (screened) {
            if (text.empty() || text.size() >= maxscreened) return false;
            const char initial = lowerascii(text[0]);
            if (initial < 'a' || initial > 'z' || (initialsbylength[text.size()] >> (initial - 'a') & 1) == 0)
                return false;
        }
        return iswordamong(text, words);
    }

private:
    static constexpr size_t maxscreened = 32;
    std::array<std::string_view, N> words{};
    std::array<uint32_t, maxscreened> initialsbylength{};  // bit c - 'a' for the words of c and each length
    bool screened = true;
};

// A hash of a word from its length and its first two and last two bytes: cheap, and enough to
// spread words. It is the same for the words that are the same in ASCII lower case: it takes
// each byte with bit 5 set, which leaves a lower-case letter and its upper case alike.
inline uint64_t hashword(std::string_view word) {
    const size_t n = word.size();
    if (n == 0) return 0;
    uint32_t bytes;
    if (n == 1) {
        bytes = static_cast<unsigned char>(word[0]) * 0x01010101u;
    } else {
        uint16_t head, tail;
        std::memcpy(&head, word.data(), 2);
        std::memcpy(&tail, word.data() + n - 2, 2);
        bytes = head | uint32_t(tail) << 16;
    }
    const uint64_t hash = n * 0x9e3779b97f4a7c15ull ^ (bytes | 0x20202020u) * 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 29);
}

// The hash for standard containers of words, looked up by any text without a copy.
struct wordhash {
    using is_transparent = void;
    size_t operator()(std::string_view word) const noexcept { return static_cast<size_t>(hashword(word)); }
};

// Room for the bytes of a text made from another, on the stack when it is short, as most words
// are; text() is what was written there.
class shorttext {
public:
    shorttext() = default;
    shorttext(const shorttext&) = delete;
    shorttext& operator=(const shorttext&) = delete;
    std::string_view view() const { return text; }

protected:
    // Room for size bytes, which view() then spans.
    char* room(size_t size) {
        char* out = buffer;
        if (size > sizeof buffer) {
            longer.reset(new char[size]);
            out = longer.get();
        }
        text = std::string_view(out, size);
        return out;
    }

private:
    char buffer[32];
    std::unique_ptr<char[]> longer;
    std::string_view text;
};

// The ASCII lower case of a text (A-Z only).
class lowered : public shorttext {
public:
    explicit lowered(std::string_view source) {
        char* out = room(source.size());
        for (size_t i = 0; i < source.size(); ++i) out[i] = lowerascii(source[i]);
    }
};

// Words with a number each (1 when none is given).
class wordset {
public:
    void insert(std::string word, int32_t value = 1);
    void clear();
    size_t size() const { return words.size(); }
    size_t count(std::string_view word) const { return lookup(word, false) ? 1 : 0; }
    // Whether the set holds the word lower-cased byte by byte (A-Z only).
    bool containslowered(std::string_view word) const { return lookup(word, true) != 0; }
    // The number of the word lower-cased; 0 when the set does not hold it.
    int32_t valueoflowered(std::string_view word) const { return lookup(word, true); }

private:
    // Linear probing from the word's hash up to an empty slot; a word longer than all of the
    // set's is not looked for. Inlined: the tokenizer asks it of every name.
    [[gnu::always_inline]] int32_t lookup(std::string_view word, bool lower) const {
        if (word.size() > longest || slots.empty()) return 0;
        const size_t mask = slots.size() - 1;
        for (size_t i = hashword(word) & mask;; i = (i + 1) & mask) {
            const uint32_t slot = slots[i];
            if (slot == 0) return 0;
            const std::string& candidate = words[slot - 1];
            if (candidate.size() == word.size() && (lower ? isword(word, candidate) : candidate == word))
                return values[slot - 1];
        }
    }
    void grow();
    // Open addressing: a slot holds an index into words plus one, 0 when empty.
    std::vector<std::string> words;
    std::vector<int32_t> values;
    std::vector<uint32_t> slots;
    size_t longest = 0;
};
