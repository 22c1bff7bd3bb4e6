// The token context: walking the token list over comments and blanks, runs of line pieces,
// end tokens, line breaks put before tokens, and the line-break tests on texts.
#include "pattern.h"
#include "tokencontext.h"

#include <limits>

// Reads at most one CR and then at most one LF: "\r\nabc" gives 2, rest "abc" and broke true;
// "\n\rx" gives 1 and rest "\rx", since a CR is only looked for first; "x" gives 0 and broke
// false.
int32_t splitleadinglinebreak(std::string_view text, std::string& rest, bool& broke) {
    int32_t count = 0;
    if (!text.empty() && text[0] == '\r') ++count;
    if (text.size() > static_cast<size_t>(count) && text[static_cast<size_t>(count)] == '\n') ++count;
    broke = count != 0;
    rest.assign(text.substr(static_cast<size_t>(count)));
    return count;
}

bool startswithlinebreak(std::string_view text) { return !text.empty() && (text[0] == '\r' || text[0] == '\n'); }

bool hastabonline(std::string_view text) {
    // A text that begins with a line break counts as no tab, even when a TAB follows later in it.
    if (text.empty() || startswithlinebreak(text)) return false;
    return text.find('\t') != std::string_view::npos;
}

tokencontext::tokencontext() {
    // A new context gets tab stops every 4 columns and the US7ASCII set until the caller changes
    // them.
    buildtabstops({4});
    usecharset(charset("US7ASCII"));
}

// Stashed tokens lie in the list's blocks and own nothing: they go with the list.
tokencontext::~tokencontext() = default;

// Returns pos itself when it is already significant, and the end when only insignificant tokens
// are left.
position tokencontext::nextsignificant(position pos) const {
    while (pos != tokens.end() && isinsignificant(pos->kind)) ++pos;
    return pos;
}

// At the start of the list this gives the first token, and the walk also stops there when that
// token is insignificant, so callers may get back a token that is not significant.
position tokencontext::previoussignificant(position pos) const {
    if (tokens.empty() || pos == tokens.begin()) return tokens.begin();
    do {
        --pos;
    } while (pos != tokens.begin() && isinsignificant(pos->kind));
    return pos;
}

position tokencontext::previoustoken(position pos) const {
    // The end stands for "no token before" here, because the first token has no predecessor.
    return pos == tokens.begin() ? tokens.end() : std::prev(pos);
}

position tokencontext::beforeemptied(position pos) const {
    // pos must not be the first token, or std::prev leaves the list; the walk stops at the first
    // token even when that token is emptied whitespace.
    position before = std::prev(pos);
    while (before != tokens.begin() && before->kind == whitespace && before->text().empty()) --before;
    return before;
}

position tokencontext::afteremptied(position pos) const {
    // pos must not be the end; the walk passes only whitespace whose text is empty.
    position after = std::next(pos);
    while (after != tokens.end() && after->kind == whitespace && after->text().empty()) ++after;
    return after;
}

position tokencontext::skipcommentsandblanks(position pos, std::string_view patterntext) const {
    const pattern& stop = pattern::get(patterntext);
    // Stops at the first token that is neither a block comment nor whitespace, or at one whose
    // text the pattern partly matches; the end when every token is passed.
    for (; pos != tokens.end(); ++pos) {
        if (pos->kind != blockcomment && pos->kind != whitespace) break;
        if (stop.partialmatch(pos->text())) break;
    }
    return pos;
}

position tokencontext::skipblanks(position pos, std::string_view patterntext) const {
    // A pos that is not whitespace comes back unchanged; otherwise the walk passes only whitespace
    // and stops at a blank the pattern partly matches.
    if (pos == tokens.end() || pos->kind != whitespace) return pos;
    const pattern& stop = pattern::get(patterntext);
    for (; pos != tokens.end() && pos->kind == whitespace; ++pos)
        if (stop.partialmatch(pos->text())) return pos;
    return pos;
}

position tokencontext::nextpastinlineblanks(position pos) const {
    while (pos != tokens.end() && (pos->kind == whitespace || pos->kind == blockcomment) && !pos->breaksline()) ++pos;
    return pos;
}

position tokencontext::nextonsameline(position pos) const {
    while (pos != tokens.end() && pos->kind == whitespace && !pos->breaksline()) ++pos;
    return pos;
}

bool tokencontext::followedbylinebreak(position pos) const {
    if (pos == tokens.end()) return false;
    position after = std::next(pos);
    // Only the very next token is looked at; blanks before the line break make this false.
    return after != tokens.end() && after->kind == whitespace && after->breaksline();
}

bool tokencontext::iscontinuationhyphen(position pos) const {
    if (pos == tokens.end() || pos->kind != othertoken || !istext(pos->text(), "-")) return false;
    // nextonsameline stops only at a non-blank token or at a line break, so a whitespace result
    // here is the line break ending the hyphen's line.
    position after = nextonsameline(std::next(pos));
    return after == tokens.end() || after->kind == endtoken || after->kind == whitespace;
}

bool tokencontext::hyphenbefore(position pos) const {
    while (pos != tokens.begin()) {
        --pos;
        // The first token that is not a plain blank decides: a line break or any token but "-"
        // gives false.
        if (pos->kind != whitespace || pos->breaksline()) return pos->kind == othertoken && istext(pos->text(), "-");
    }
    return false;
}

bool tokencontext::continuedbefore(position pos) const {
    // Besides a bare "-", a "--" comment whose text ends in "-" after trailing blanks and tabs
    // counts: "set echo off -- " trims to "--", which ends in "-".
    if (hyphenbefore(pos)) return true;
    while (pos != tokens.begin()) {
        --pos;
        if (pos->kind == whitespace && !pos->breaksline()) continue;
        if (pos->kind != singlelinecomment) return false;
        std::string_view text = pos->text();
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text.ends_with('-');
    }
    return false;
}

namespace {

// Marks that bind what touches them: a bind variable's ":", a substitution's "&", an
// attribute's "%", a database link's "@", a name's "." and what a substitution glues to a
// name ("_", "$", "#" and the ".." of &x..sql).
bool binds(const token& t) {
    if (t.kind != othertoken) return false;
    const std::string_view text = t.text();
    // Single marks bind as listed; longer texts bind only when they begin with "&" (&name,
    // &&owner) or are "..".
    if (text.size() == 1) {
        switch (text[0]) {
        case ':':
        case '%':
        case '@':
        case '.':
        case '&':
        case '_':
        case '$':
        case '#': return true;
        default: return false;
        }
    }
    return text[0] == '&' || text == "..";
}

bool iswordlike(const token& t) { return t.kind == identifier || t.kind == keywordtoken || t.kind == number; }

// The arrows of a graph pattern's edges begin with "<-" and end with "]-" (<-[e]-, -[e]->):
// SQL reads each as one token. A "-" behind a "<" or "]" that it touches stays on their line.
bool arrowpieces(const token& before, const token& after) {
    // Only a "-" right after "]" or "<" counts, which keeps "]-" and "<-" of an edge together.
    if (before.kind != othertoken || after.kind != othertoken || !istext(after.text(), "-")) return false;
    return istext(before.text(), "]") || istext(before.text(), "<");
}

}  // namespace

// A line break between two tokens that touch would change how the text is read: N'text' is a
// national literal, :name a bind variable, emp%type an attribute, &&owner._info one name, ]- the
// end of an edge's arrow.
bool readtogether(const token& before, const token& after) {
    // Whitespace between them means the tokens do not touch, so any break may go there.
    if (before.kind == whitespace || after.kind == whitespace) return false;
    const bool literal = after.kind == stringliteral || after.kind == qquoteliteral || after.kind == doublequotedname;
    // A word before a literal covers N'text'; a binding mark on either side glues both neighbours,
    // as in emp%type.
    return (iswordlike(before) && literal) || binds(before) || binds(after) || arrowpieces(before, after);
}

bool tokencontext::breakableat(position pos) const {
    // The list's two ends are always breakable.
    if (pos == tokens.end() || pos == tokens.begin()) return true;
    // A break here must neither follow a "-" that would then end its line nor come before a hyphen
    // that already ends the line.
    if (hyphenbefore(pos) || iscontinuationhyphen(nextonsameline(pos))) return false;
    return !readtogether(*std::prev(pos), *pos);
}

position tokencontext::matchingbracket(position opening) const {
    int32_t depth = 0;
    // Expects opening to be "(": "( a ( b ) )" reaches depths 1, 2, 1, 0 and returns the last ")";
    // an end token or ";" stops the search.
    for (position pos = opening; pos != tokens.end() && pos->kind != endtoken; ++pos) {
        if (pos->kind != othertoken) continue;
        std::string_view text = pos->text();
        if (text == "(") {
            ++depth;
        } else if (text == ")") {
            if (--depth == 0) return pos;
        } else if (text == ";") {
            break;
        }
    }
    return tokens.end();
}

int32_t tokencontext::tokenline(position pos) const {
    while (pos != tokens.end()) {
        // Tokens that rules inserted have line -1 and take the line of the nearest earlier token
        // that has one; the result is -1 when none has one or pos is the end.
        if (pos->line != -1) return pos->line;
        if (pos == tokens.begin()) break;
        --pos;
    }
    return -1;
}

std::string tokencontext::jointokentexts(position first, position end) const {
    std::string joined;
    // The join also stops at the list's end, should end not lie after first.
    for (position pos = first; pos != end && pos != tokens.end(); ++pos) joined += pos->text();
    return joined;
}

std::string tokencontext::jointokenrun(position pos) const {
    if (pos == tokens.end()) return {};
    std::string joined(pos->text());
    // A run is the tokens whose sequence numbers climb by one: 7, 8, 9 join, while a gap or an
    // inserted token ends it.
    for (position next = std::next(pos); next != tokens.end() && next->sequence == pos->sequence + 1;
         pos = next, ++next)
        joined += next->text();
    return joined;
}

position tokencontext::removetokenrun(position pos) {
    if (pos == tokens.end()) return pos;
    int32_t sequence = pos->sequence;
    pos = tokens.erase(pos);
    // Erases the same run that jointokenrun reads and returns the token after it.
    while (pos != tokens.end() && pos->sequence == sequence + 1) {
        sequence = pos->sequence;
        pos = tokens.erase(pos);
    }
    return pos;
}

void tokencontext::breakbeforefirsttoken(int32_t flag) {
    // Cleared on every call, so it reports only this call's break.
    leadingbreakadded = 0;
    if (!flag || tokens.empty()) return;
    position first = std::next(firsttoken);
    // Nothing is added when the token after the leading one is not whitespace or already breaks a
    // line.
    if (first == tokens.end() || first->kind != whitespace || first->breaksline()) return;
    std::string broken = linebreaktext;
    // The existing blanks are kept after the new break: "  " becomes linebreaktext followed by "
    // ".
    broken += first->text();
    first->settext(broken);
    leadingbreakadded = 1;
}

void tokencontext::appendendtokens() {
    // Both end tokens take the last token's line and column, or a default token's when the list is
    // empty, and an offset just past the tokenized text.
    token last = tokens.empty() ? token() : tokens.back();
    int64_t offset = tokenizedbase + static_cast<int64_t>(tokenizedtext.size());
    for (int i = 0; i < 2; ++i) {
        token end("", endtoken, 0, insertedfrom, last.line, last.column);
        end.setsourceoffset(offset);
        position added = tokens.append(std::move(end));
        if (i == 0) endsentinel = added;
    }
    firstrealtoken = tokens.begin();
    // The rest of a text tokenized on demand goes before them.
    if (!tokens.tokenizedwhole()) {
        scanahead.endtokens = true;
        tokens.ondemand(this, endsentinel);
    }
}

// The expected text names the significant token that the line break must come before.
position tokencontext::ensurelinebreak(position pos, std::string_view expected, int32_t classcode) {
    if (pos == tokens.end()) return tokens.end();
    auto fits = [&](position concerned) {
        // An empty expected text accepts any token.
        return expected.empty() || (concerned != tokens.end() && concerned->text() == expected);
    };
    auto insertbreak = [&](position before) {
        return tokens.insertnew(before, linebreaktext, whitespace, classcode, insertedsequence());
    };
    // A significant pos gets a new line-break token right before it, numbered with the inserted
    // sequences.
    if (!isinsignificant(pos->kind)) return fits(pos) && breakableat(pos) ? insertbreak(pos) : tokens.end();
    position reached = pos;
    for (; reached != tokens.end() && isinsignificant(reached->kind); ++reached)
        if (reached->breaksline()) return tokens.end();
    position before = previoustoken(reached);
    if (before == tokens.end() || !fits(reached)) return tokens.end();
    // Blanks just before the significant token are replaced by the line break, which also drops
    // their spaces, and the token that was reused is returned.
    if (before->kind == whitespace) {
        if (!breakableat(before)) return tokens.end();
        before->settext(linebreaktext);
        before->classcode = classcode;
        before->itemsbreak = false;
        return before;
    }
    // After a block comment a new break is inserted; any other insignificant kind there gets none.
    return before->kind == blockcomment ? insertbreak(reached) : tokens.end();
}
