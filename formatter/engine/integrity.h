// The integrity check's walk over the result in text order, a token at a time: the tokens the
// loop lets go of as it goes (see window.cpp), and the rest at the end. It joins the plain
// output on the way when asked to.
#pragma once

#include "charsets.h"
#include "tokencontext.h"

#include <cstdint>
#include <string>
#include <string_view>

class formatter;

class integritywalk {
public:
    integritywalk(const formatter& checked, std::string_view tokenized, bool join);

    // The token at p with its text as the result spells it (its own unless given); the last
    // end token is taken, not compared. Texts that lie one after the other in memory (most
    // often untouched tokens of the text) are joined and compared as one run: a walk over
    // the tokens ends with flush(), which the result joined waits for.
    void takeas(position p, std::string_view text, bool compared = true) {
        if (faultat < 0 && (p->kind == singlelinecomment || isliteral(p->kind)) && literalfaults(p, text))
            faultat = takenbytes;
        takenbytes += static_cast<int64_t>(text.size());
        if (text.empty()) return;
        if (!compared) {
            flush();
            if (join) joined += text;
            return;
        }
        if (text.data() == runend) {
            runend += text.size();
            return;
        }
        flush();
        runstart = text.data();
        runend = runstart + text.size();
    }
    void take(position p, bool compared = true) { takeas(p, p->text(), compared); }
    // The run of texts taken so far goes into the result and the comparison.
    void flush() {
        if (runstart == runend) return;
        const std::string_view run(runstart, static_cast<size_t>(runend - runstart));
        runstart = runend = nullptr;
        if (join) joined += run;
        compare(run);
    }
    // Blanks taken at `at` become others: the result moves on from them, and the stripped
    // comparison never saw them.
    void retake(int64_t at, int64_t size, std::string_view blanks) {
        flush();
        if (join) joined.replace(static_cast<size_t>(at), static_cast<size_t>(size), blanks);
        const int64_t moved = static_cast<int64_t>(blanks.size()) - size;
        takenbytes += moved;
        if (faultat > at) faultat += moved;
    }
    static bool isliteral(int32_t kind) {
        return kind == doublequotedname || kind == stringliteral || kind == qquoteliteral;
    }

    // The stripped result matched the whole text taken from; no literal, quoted name or
    // comment broke the rules.
    bool sametext();
    bool literalskept() const { return faultat < 0; }
    // Where in the joined result the first token that broke the rules begins.
    int64_t faultoffset() const { return faultat; }
    const bool join;
    std::string joined;  // the result so far, when joined
    int64_t takenbytes = 0;

private:
    bool literalfaults(position p, std::string_view text);
    // True when the piece is the very bytes of the text that come next after blanks: an
    // untouched token, which matches without a look at its bytes. Skipping the blanks up to it
    // too changes nothing, since blanks are skipped before every comparison.
    bool isnextintext(std::string_view piece) const {
        const auto at = reinterpret_cast<uintptr_t>(piece.data());
        if (at < reinterpret_cast<uintptr_t>(next) || at > reinterpret_cast<uintptr_t>(end) ||
            piece.size() > static_cast<size_t>(reinterpret_cast<uintptr_t>(end) - at))
            return false;
        const unsigned char* p = next;
        while (reinterpret_cast<uintptr_t>(p) < at && iswhite(*p)) ++p;
        return reinterpret_cast<uintptr_t>(p) == at;
    }
    // The text stripped of white space and with case set aside (through the character set),
    // compared with the pieces of the result as they come.
    void compare(std::string_view piece) {
        if (differs) return;
        if (isnextintext(piece)) {
            next = reinterpret_cast<const unsigned char*>(piece.data()) + piece.size();
            return;
        }
        comparebytes(piece);
    }
    void comparebytes(std::string_view piece);
    // The bytes that "\s" matches: blank, TAB, LF, VT, FF and CR.
    static bool iswhite(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    const formatter& f;
    std::string_view original;
    int64_t previous = -1;  // the offset of the last literal checked
    int64_t faultat = -1;
    // The stripped comparison: the next byte of the text taken from, its end and its set.
    const unsigned char* next;
    const unsigned char* end;
    const charset& set;
    bool differs = false;
    // The texts taken but not yet joined or compared: bytes one after the other.
    const char* runstart = nullptr;
    const char* runend = nullptr;
};
