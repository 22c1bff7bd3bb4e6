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
    // end token is taken, not compared.
    void takeas(position p, std::string_view text, bool compared = true);
    void take(position p, bool compared = true) { takeas(p, p->text(), compared); }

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
    bool isnextintext(std::string_view piece) const;
    void compare(std::string_view piece);

    const formatter& f;
    std::string_view original;
    int64_t previous = -1;  // the offset of the last literal checked
    int64_t faultat = -1;
    // The stripped comparison: the next byte of the text taken from, its end and its set.
    const unsigned char* next;
    const unsigned char* end;
    const charset& set;
    bool differs = false;
};
