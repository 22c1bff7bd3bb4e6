// The token scanner: at a position of a text, the kind and extent of the next token, as the
// tokenizer's alternation of token kinds defines them, found with byte loops.
#pragma once

#include "token.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Where the two bytes a, b first stand together at or after from; npos when nowhere. A free
// function taking the text in registers: a member find would keep the caller's text in memory.
inline size_t findbytepair(std::string_view text, char a, char b, size_t from) {
    const char* data = text.data();
    const size_t size = text.size();
    while (from + 1 < size) {
        const void* found = std::memchr(data + from, a, size - from - 1);
        if (!found) break;
        from = static_cast<size_t>(static_cast<const char*>(found) - data);
        if (data[from + 1] == b) return from;
        ++from;
    }
    return std::string_view::npos;
}

// Where byte c first stands at or after from; npos when nowhere.
inline size_t findbyte(std::string_view text, char c, size_t from) {
    if (from >= text.size()) return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

struct scannedtoken {
    int32_t kind = 0;
    bool tabbed = false;  // blanks (kind 9) that hold a TAB
    size_t end = 0;       // one past the token; a q-quote (kind 4) ends after its delimiter
};

class tokenscanner {
public:
    // Identifiers start with one of letters and go on with identchars.
    tokenscanner(std::string_view letters, std::string_view identchars);

    // The token at pos (pos < text.size()). The alternatives are tried in the order the
    // kinds are listed: comment, quoted name, string literal, q-quote, block comment,
    // q-quote opener, directive, identifier, blanks, lone quotes and comment marks, number,
    // operator. A q-quote opens with q', Q', nq', nQ', Nq' or NQ'. Names and blanks, half the
    // tokens of a text, are found inline.
    scannedtoken scan(std::string_view text, size_t pos) const {
        const startclass start = starts[static_cast<unsigned char>(text[pos])];
        if (start == startsword) return {.kind = identifier, .end = identifierend(text, pos)};
        if (start == startsblanks) return blanks(text, pos);
        return scanrest(text, pos, start);
    }
    // Whether an identifier can hold a CR or LF (a character set that counts them as letters).
    bool namesholdbreaks() const { return identchar['\r'] || identchar['\n'] || letter['\r'] || letter['\n']; }

private:
    // What a byte can begin: the first of these that it can decides (see scan).
    enum startclass : uint8_t { startsother, startsspecial, startsword, startsblanks, startsdigits, startsoperator };
    scannedtoken scanrest(std::string_view text, size_t pos, startclass start) const;
    scannedtoken scanspecial(std::string_view text, size_t pos) const;
    scannedtoken scanother(std::string_view text, size_t pos) const;
    // A name and its dotted parts (".name" or ".*").
    size_t identifierend(std::string_view text, size_t pos) const {
        const size_t size = text.size();
        pos = identcharsend(text, pos + 1);
        while (pos < size && text[pos] == '.') {
            if (pos + 1 < size && letter[static_cast<unsigned char>(text[pos + 1])]) {
                pos = identcharsend(text, pos + 2);
            } else if (pos + 1 < size && text[pos + 1] == '*') {
                pos += 2;
            } else {
                break;
            }
        }
        return pos;
    }
    // The end of the identifier characters from pos on: eight at a time, without a test of the
    // text's end, while eight bytes are left.
    size_t identcharsend(std::string_view text, size_t pos) const {
        const size_t size = text.size();
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (; pos + 8 <= size; pos += 8)
            for (size_t k = 0; k < 8; ++k)
                if (!identchar[bytes[pos + k]]) return pos + k;
        while (pos < size && identchar[bytes[pos]]) ++pos;
        return pos;
    }
    // Blanks and TABs, after a line break (CR LF, CR or LF) that may lead them.
    static scannedtoken blanks(std::string_view text, size_t pos) {
        const size_t size = text.size();
        if (text[pos] == '\r') pos += pos + 1 < size && text[pos + 1] == '\n' ? 2 : 1;
        else if (text[pos] == '\n') ++pos;
        bool tabbed = false;
        for (; pos < size; ++pos) {
            if (text[pos] == ' ') continue;
            if (text[pos] != '\t') break;
            tabbed = true;
        }
        return {.kind = whitespace, .tabbed = tabbed, .end = pos};
    }
    size_t directiveend(std::string_view text, size_t pos) const;
    size_t numberend(std::string_view text, size_t pos) const;
    std::array<bool, 256> letter{};
    std::array<bool, 256> identchar{};
    std::array<startclass, 256> starts{};
};
