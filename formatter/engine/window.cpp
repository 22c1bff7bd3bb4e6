// The window of the token loop. Where nothing is open at a line break (no bracket, directive,
// alignment group, declaration run or snapshot; no block under -sbi, whose end-of-block comments
// read the block's head; no statement that the column limit may move whole, -amso), no rule
// goes back to the tokens more than a line before the last word: the loop lets go of them, and
// their text goes into the result and through the integrity check on the way. The opener of a
// block still open stays readable out of the list, as its record names it. With the tokens made
// on demand ahead of the loop, a long text holds the tokens of a stretch around the loop only.
#include "formatter.h"
#include "pagememory.h"
#include "support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The few tokens that records name, told apart from the many others at a glance: a bit for
// each of 1024 slices of the addresses is set where a named token lies.
class namedtokens {
public:
    void add(const token* t) {
        const size_t at = slice(t);
        bits[at / 64] |= uint64_t(1) << (at % 64);
        tokens.push_back(t);
    }
    void sort() { std::sort(tokens.begin(), tokens.end()); }
    // After sort().
    bool holds(const token* t) const {
        const size_t at = slice(t);
        return (bits[at / 64] >> (at % 64) & 1) != 0 && std::binary_search(tokens.begin(), tokens.end(), t);
    }

private:
    static size_t slice(const token* t) { return (reinterpret_cast<uintptr_t>(t) / 8) % 1024; }
    std::array<uint64_t, 1024 / 64> bits{};
    std::vector<const token*> tokens;
};

}  // namespace

// Listings, html, headers and line synchronization read the whole token list at the end.
void formatter::openwindow() {
    windowopen =
        !s.html && !s.pl && !s.plo && s.slsf.empty() && !s.str && s.l == -1 && !s.ct && sourcetext.size() >= windowfrom;
    nextletgo = windowstride;
}

bool formatter::nothingopen() const {
    return brackets.bracketdepth == 0 && brackets.bracketstack.empty() && nothingbutbracketsopen();
}

// Nothing open, or only brackets whose lists are under way (a long list in brackets).
bool formatter::nothingorlistsopen() const { return brackets.bracketdepth > 0 ? onlylistsopen() : nothingopen(); }

// Open brackets whose lists are under way, with nothing of their own that a rule reads back
// (their first item's column is known; no aligned declaration, no graph pattern).
bool formatter::onlylistsopen() const {
    if (brackets.bracketlistpending || brackets.bracketstack.size() != static_cast<size_t>(brackets.bracketdepth))
        return false;
    for (const bracketentry& entry : brackets.bracketstack)
        if (entry.alignsnapshot || entry.graphpattern || entry.bracketlistpending) return false;
    return nothingbutbracketsopen();
}

bool formatter::nothingbutbracketsopen() const {
    return (blocks.blocklevel == 0 || !s.sbi) &&
           (statement.statementstate == 2 || (statement.statementstate == 3 && !(s.mcs && s.amso))) &&
           statement.insqlplusline == 0 && directives.conditionals.empty() && directives.directivetext == 0 &&
           alignment.alistlevel == 0 && alignment.processingalignedlist == 0 &&
           !alignment.declarationalignment.active && alignment.declarationalignment.rows.empty() &&
           rewinds.alignrows.empty() && rewinds.alignline == 0 && !rewinds.anyshared() &&
           rewinds.groupshared == position() && rewinds.regroupkept == 0 && rewinds.replaybreaks == 0 &&
           // A group the limit broke may be formed again from its snapshot until its end passes.
           rewinds.regroupend == position() && rewinds.paddedrows.empty() && !rewinds.statementsnapshottaken &&
           !alignmentpending() &&
           // A tail tokenized again from its edited text is checked against that text at the end.
           lasttokenizedbase() == 0;
}

// The first token kept: the start of the line before the last word's line, moved back to a
// token that knows its line (tokenline walks back to one) and to the first piece of a token
// cut into line pieces; the list's start where there is none.
position formatter::keptfrom() const {
    // Comments and blanks may run on for long (a block of remarks): past a few, the tokens
    // stay, and the look back stays short.
    constexpr int32_t insignificantlimit = 64;
    position p = currenttoken;
    int32_t passed = 0;
    do {
        if (p == tokens.begin() || ++passed > insignificantlimit) return tokens.begin();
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
    if (!nothingorlistsopen()) return;
    const position kept = keptfrom();
    if (!retirable(kept)) return;
    // The tokens kept begin a line: no column or line stands in for text let go of.
    keptlinestart = position();
    keptcolumn = 1;
    retirebefore(kept, position());
}

// A line that goes on and on (statements one after another on one line, or one long list in
// brackets): between two of its statements or list items, where nothing else is open and no
// rule measures or reindents the line (a column limit, list items per line, consecutive
// alignment, a header whose BEGIN goes to its column), the loop lets go of the tokens a few
// dozen words back. The line's start stays readable out of the list, and the line and column
// where the kept tokens begin stand in for the text let go of.
void formatter::letgowithinline() {
    if (s.mcs || s.mlipl || s.milipl || s.acav || s.acarv || s.acev) return;
    if (!nothingorlistsopen() || beginpending()) return;
    const position kept = keptwithinline();
    if (kept == tokens.end() || !retirable(kept)) return;
    const int32_t line = tokenline(kept);
    const int32_t column = tokencolumn(kept);
    const position start = linestartof(kept);
    // A later cut on the line finds the same start, whose line the leading token now stands for.
    if (start != keptlinestart) keptlinestartplace = {tokenline(start), start->column};
    retirebefore(kept, start);
    keptlinestart = start;
    keptcolumn = column;
    tokens.begin()->line = line;
}

// A BEGIN after a header reindents its line's start (beginafterheader), which the loop may have
// let go of on a long line: the blanks go into the result where the old ones stood. They are
// blanks only, which the integrity check passes over.
void formatter::retakelinestart(const std::string& blanks) {
    token* t = takenlinestart.t;
    const auto size = static_cast<int64_t>(t->text().size());
    integrity->retake(takenlinestart.at, size, blanks);
    const int64_t moved = static_cast<int64_t>(blanks.size()) - size;
    if (multilineliteraltaken > takenlinestart.at) multilineliteraltaken += moved;
    tokens.rewritekept(t, blanks);
}

// The token after a comma of a bracketed list: between two of its items.
bool formatter::betweenlistitems() const {
    if (brackets.bracketdepth == 0 || isinsignificant(currenttoken->kind)) return false;
    position before = std::prev(currenttoken);
    if (before->kind == whitespace && before != tokens.begin()) --before;
    return istext(before->text(), ",");
}

// A header waits for its BEGIN, which reindents the start of its line (beginafterheader).
bool formatter::beginpending() const {
    return blocks.blocklevel >= 1 && beginfollowsheader(blocks.blockstack.peek(blocks.blocklevel).blockname);
}

// The first token kept within a line: a fixed number of words back, which covers what any rule
// looks back at from a statement's start; the end where a line break is as near, where the
// cut at line breaks serves.
position formatter::keptwithinline() const {
    // Checked builds keep few, so that a rule that reads further back meets a token let go of.
#ifdef BRELM_WINDOWCHECKS
    constexpr int32_t wordskept = 6;
#else
    constexpr int32_t wordskept = 64;
#endif
    position p = currenttoken;
    for (int32_t words = 0; words < wordskept;) {
        if (p == tokens.begin()) return tokens.end();
        --p;
        if (p->breaksline()) return tokens.end();
        if (!isinsignificant(p->kind)) ++words;
    }
    return p == std::next(tokens.begin()) ? tokens.end() : p;
}

// Whether there is anything before kept to let go of; where not, the loop tries again later.
bool formatter::retirable(position kept) {
    if (kept != tokens.begin() && kept != std::next(tokens.begin())) return true;
    nextletgo = currenttoken->sourceoffset() + windowstride;
    return false;
}

// Lets go of the tokens before kept; keptstart, the start of kept's line, stays readable.
void formatter::retirebefore(position kept, position keptstart) {
    const position first = std::next(tokens.begin());
    if (!integrity) {
        integrity = newintegritywalk(true);
        // Room for the result, in pages filled in only as it grows: the text is seldom moved.
        reservetext(integrity->joined, 2 * sourcetext.size() + (size_t(64) << 10), 0);
    }
    // The leading token holds no text of the result, nor does the line break put before the
    // first line's blanks (see clearleadingtoken).
    const token* blanks = nullptr;
    std::string withoutbreak;
    if (!leadingtaken) {
        integrity->takeas(tokens.begin(), "");
        if (leadingbreakadded && first->kind == whitespace) {
            blanks = first.get();
            for (char c : first->text())
                if (c != '\r' && c != '\n') withoutbreak += c;
        }
        leadingtaken = true;
    }
    // A token that an open level's record names (its opener) stays readable out of the list,
    // for as long as a record names it.
    namedtokens named;
    auto name = [&](const position& p) {
        if (p != position() && p != tokens.end()) named.add(p.get());
    };
    for (int32_t level = 1; level <= blocks.blocklevel; ++level) {
        const linerecord& r = blocks.blockstack.peek(level);
        for (const position& p : {r.openertoken, r.lasttoken, r.isastoken}) name(p);
    }
    // So do the starts of the current line and of the line before it, the open brackets and
    // the tokens the statement's columns were measured at, which rules read.
    for (const position& p :
         {keptstart, keptlinestart, outputline.linestarttoken, outputline.lastlinestarttoken, brackets.listopener,
          statement.statementstarttoken, statement.statementfirsttoken, statement.lastsolidtoken,
          statement.keywordcolumntoken, statement.andcolumntoken, statement.logicalcolumntoken})
        name(p);
    // And the tokens that rules compare positions with, long after: the slot of a token let
    // go of takes a new token, which must not pass for the old one.
    for (const position& p :
         {outputline.lastinsertedblank, outputline.sqlpluslineend, outputline.statementend, rewinds.resumetoken,
          rewinds.rewindtoken, rewinds.previousrewindtoken, rewinds.regroupstart, rewinds.groupsharedstart,
          rewinds.judgedshared, rewinds.judgedat, rewinds.droppedbeforeword.word})
        name(p);
    if (outputline.limitshrunkline) named.add(outputline.limitshrunkline);
    // The aligned lists closed keep their anchors, which a list that a block's end closed hands
    // on to the words after it.
    for (int32_t level = 1; level < alignment.alignedlists.capacity(); ++level)
        name(alignment.alignedlists.peek(level).starttoken);
    for (const bracketentry& entry : brackets.bracketstack)
        for (const position& p :
             {entry.listopener, entry.opener, entry.logicalcolumntoken, entry.andcolumntoken, entry.keywordcolumntoken})
            name(p);
    named.sort();
    auto isnamed = [&named](const token* t) { return named.holds(t); };
    tokens.retire(
        first, kept,
        [&](position p) {
            if (p == keptstart) takenlinestart = {p.get(), integrity->takenbytes};
            if (p.get() == blanks) integrity->takeas(p, withoutbreak);
            else integrity->take(p);
            if (p->kind == stringliteral && p->breaksline() && multilineliteraltaken < 0)
                multilineliteraltaken = integrity->takenbytes - static_cast<int64_t>(p->text().size());
        },
        [&](token* t) {
            if (!isnamed(t)) return false;
            pinned.push_back(t);
            return true;
        });
    integrity->flush();
    std::erase_if(pinned, [&](token* t) {
        if (isnamed(t)) return false;
        tokens.retirekept(t);
        return true;
    });
    if (tokens.storedbytes() >= windowstore) rehousetokentexts(pinned);
    nextletgo = currenttoken->sourceoffset() + windowstride;
}

// The messages at the text's end name the place of its last line break; where the loop let go of
// it within the last line, the place of that line's start, read before the cut.
formatter::textplace formatter::endmessageplace() const {
    if (rewinds.loopdone && currenttoken == tokens.begin() && keptlinestart != position()) return keptlinestartplace;
    return {tokenline(currenttoken), currenttoken->column};
}
