// The window of the token loop. Where nothing is open at a line break (no unit, statement,
// bracket, block, directive, alignment group or snapshot), no rule goes back to the tokens
// more than a line before the last word: the loop lets go of them, and their text goes into
// the result and through the integrity check on the way. With the tokens made on demand
// ahead of the loop, a long script holds the tokens of a stretch around the loop only.
#include "formatter.h"
#include "pagememory.h"

// Listings, html, headers and line synchronization read the whole token list at the end.
void formatter::openwindow() {
    windowopen =
        !s.html && !s.pl && !s.plo && s.slsf.empty() && !s.str && s.l == -1 && !s.ct && sourcetext.size() >= windowfrom;
    nextletgo = windowstride;
}

bool formatter::nothingopen() const {
    return blocks.blocklevel == 0 && brackets.bracketdepth == 0 && brackets.bracketstack.empty() &&
           statement.statementstate == 2 && statement.insqlplusline == 0 && statement.sqlstatement == 0 &&
           directives.conditionals.empty() && directives.directivetext == 0 && alignment.alistlevel == 0 &&
           alignment.processingalignedlist == 0 && !alignment.declarationalignment.active &&
           rewinds.alignrows.empty() && rewinds.alignline == 0 && !rewinds.anyshared() &&
           rewinds.groupshared == position() && rewinds.regroupkept == 0 && rewinds.paddedrows.empty() &&
           !rewinds.statementsnapshottaken && !alignmentpending() &&
           // A tail tokenized again from its edited text is checked against that text at the end.
           lasttokenizedbase() == 0;
}

// The first token kept: the start of the line before the last word's line, moved back to a
// token that knows its line (tokenline walks back to one) and to the first piece of a token
// cut into line pieces; the list's start where there is none.
position formatter::keptfrom() const {
    position p = currenttoken;
    do {
        if (p == tokens.begin()) return p;
        --p;
    } while (isinsignificant(p->kind));
    for (int32_t linestarts = 0;; --p) {
        if (p == tokens.begin()) return p;
        if (p->breaksline() && ++linestarts == 2) break;
    }
    while (p != tokens.begin()) {
        const position before = std::prev(p);
        if (p->line != -1 && !(before->kind == p->kind && p->sequence == before->sequence + 1)) break;
        p = before;
    }
    return p;
}

void formatter::letgobehind() {
    if (!nothingopen()) return;
    const position kept = keptfrom();
    const position first = std::next(tokens.begin());
    if (kept == tokens.begin() || kept == first) return;
    if (!integrity) {
        integrity = newintegritywalk(true);
        // Room for the result, in pages filled in only as it grows: the text is seldom moved.
        reservetext(integrity->joined, 2 * sourcetext.size() + (size_t(64) << 10), 0);
    }
    // The leading token holds no text of the result, nor does the line break put before the
    // first line's blanks (see clearleadingtoken).
    position blanks = tokens.end();
    std::string withoutbreak;
    if (!leadingtaken) {
        integrity->takeas(tokens.begin(), "");
        if (leadingbreakadded && first->kind == whitespace) {
            blanks = first;
            for (char c : first->text())
                if (c != '\r' && c != '\n') withoutbreak += c;
        }
        leadingtaken = true;
    }
    tokens.retire(first, kept, [&](position p) {
        if (p == blanks) integrity->takeas(p, withoutbreak);
        else integrity->take(p);
        if (p->kind == stringliteral && p->breaksline() && multilineliteraltaken < 0)
            multilineliteraltaken = integrity->takenbytes - static_cast<int64_t>(p->text().size());
    });
    if (tokens.storedbytes() >= windowstore) rehousetokentexts();
    nextletgo = currenttoken->sourceoffset() + windowstride;
}
