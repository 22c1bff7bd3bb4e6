// The tokenizer: the token scanner applied at the current position of the text, with
// q-quote ends found literally and multi-line tokens cut into line pieces.
#include "filetables.h"
#include "messages.h"
#include "support.h"
#include "tokencontext.h"

#include <memory>

namespace {

char closingdelimiter(char open) {
    switch (open) {
    case '(': return ')';
    case '<': return '>';
    case '[': return ']';
    case '{': return '}';
    default: return open;
    }
}

// Length of the line break at the start of text (CR LF, CR or LF), 0 when none.
size_t linebreaklength(std::string_view text) {
    if (text.empty()) return 0;
    if (text[0] == '\r') return text.size() > 1 && text[1] == '\n' ? 2 : 1;
    return text[0] == '\n' ? 1 : 0;
}

// The next line piece of a multi-line token: an optional leading line break and the rest
// of that line.
std::string_view nextlinepiece(std::string_view text, size_t& pos) {
    size_t start = pos;
    pos += linebreaklength(text.substr(pos));
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    return text.substr(start, pos - start);
}

const std::string supportaddress = "brelm-support@example.org";

// Tokens keep their offsets in 32 bits: a text to tokenize must end below the limit (the last
// offset below it marks the end). Inputs are far smaller; only a text that grows past 4 GB
// as it is formatted reaches it.
void checkoffsetroom(int64_t base, size_t size) {
    if (base + static_cast<int64_t>(size) >= token::offsetlimit - 1)
        die("The text grows past 4 GB while it is formatted, which is more than brelm can hold\n");
}

bool issubstitutionglue(std::string_view text) {
    return text == "." || text == ".." || text == "_" || text == "$" || text == "#";
}

// The word glued to a substitution variable (&&tbs._data, &x..sql, &&owner..level) is a piece
// of the name SQL*Plus builds, not a keyword or a name of its own: it keeps its text and
// opens or ends nothing. glued tells whether the tokens before were such a variable and glue.
inline int32_t substitutionpiece(std::string_view text, int32_t kind, bool& glued) {
    if (!glued && text[0] != '&') return kind;
    if (kind == identifier && glued) {
        glued = false;
        return othertoken;
    }
    if (kind == othertoken && text.size() > 1 && text[0] == '&') glued = true;
    else if (!(glued && kind == othertoken && issubstitutionglue(text))) glued = false;
    return kind;
}

}  // namespace

// A token of the text at the state's offset: it refers to its bytes; breaks tells whether they
// hold a line break. The caller moves the state's column past it.
inline position tokencontext::addtoken(std::string_view text, int32_t kind, int32_t classcode, int32_t column,
                                       bool breaks, scanstate& state, int32_t reserved) {
    const auto textref = tokenizedref + static_cast<uint32_t>(text.data() - tokenizedtext.data());
    position at = tokens.appendtokenized(text, textref, kind, classcode, sequencecounter++, state.line, column,
                                         state.offset, state.firstofmatch, breaks, reserved);
    state.firstofmatch = false;
    state.offset += static_cast<int64_t>(text.size());
    ++state.added;
    return at;
}

namespace {

int32_t columnpast(int64_t from, size_t length) {
    return static_cast<int32_t>(std::min<int64_t>(from + static_cast<int64_t>(length), INT32_MAX));
}

}  // namespace

// Appends the tokens of the match that the scan found at start and moves pos past it.
void tokencontext::scanfound(std::string_view text, size_t start, size_t& pos, const scannedtoken& found, int64_t base,
                             scanstate& state) {
    int32_t kind = found.kind;
    if (kind == qquoteliteral || kind == stringliteral || kind == blockcomment) {
        scanpieces(text, start, pos, kind, base, state);
        return;
    }
    const std::string_view tokentext = text.substr(start, pos - start);
    if (tokentext.empty()) die("Internal error with tokenizer. Contact " + supportaddress);
    kind = substitutionpiece(tokentext, kind, state.gluedtosubstitution);
    state.offset = base + static_cast<int64_t>(start);
    state.firstofmatch = true;
    switch (kind) {
    case identifier: {
        // A name holds a line break only under a set whose letters hold one.
        const int32_t word = keywordlookup.valueoflowered(tokentext);
        addtoken(tokentext, kind, word & (reservedflag - 1), state.column, namesbreak && haslinebreak(tokentext), state,
                 word >= reservedflag);
        state.column = columnpast(state.column, tokentext.size());
        break;
    }
    case number:
    case othertoken:
        addtoken(tokentext, kind, 0, state.column, false, state);
        state.column = columnpast(state.column, tokentext.size());
        break;
    case whitespace: {
        // Blanks break a line only at their start; the column moves by their count, from 1
        // after a line break, unless a TAB takes it to its stop.
        const size_t lead = linebreaklength(tokentext);
        addtoken(tokentext, kind, 0, state.column, lead != 0, state);
        if (found.tabbed) state.column = rowtringtocolumn(tokentext.substr(lead), lead ? 1 : state.column);
        else state.column = columnpast(lead ? 1 : state.column, tokentext.size() - lead);
        if (lead) {
            if (lead == 2) ++state.breaks[2];
            else if (tokentext[0] == '\r') ++state.breaks[1];
            else ++state.breaks[0];
            ++state.line;
        }
        break;
    }
    default: {
        // Quoted names and q' openers may hold a line break.
        const bool breaks = (kind == doublequotedname || kind == qquoteopener) && haslinebreak(tokentext);
        position at = addtoken(tokentext, kind, 0, state.column, breaks, state);
        state.column = advancecolumn(*at, state.column);
        break;
    }
    }
    ++sequencecounter;
}

void tokencontext::scanmatch(std::string_view text, size_t& pos, int64_t base, scanstate& state) {
    const size_t start = pos;
    ++matchcount;
    const scannedtoken found = scanner->scan(text, pos);
    pos = found.end;
    scanfound(text, start, pos, found, base, state);
}

// Appends the tokens of the matches from pos on, up to the first that ends at or past stop (one
// match at least); gives back where that one ends. Names, numbers, operators and blanks, most
// of any text, are one token a match: they are made here, as scanfound would make them, with
// the state in locals and the list's end at hand. The other matches go through scanfound.
size_t tokencontext::scanthrough(size_t pos, size_t stop, scanstate& state) {
    const std::string_view text = tokenizedtext;
    const int64_t base = tokenizedbase;
    const tokenscanner& scan = *scanner;
    int32_t line = state.line, column = state.column;
    // Tokens made here since the state was last written back: each is a match of its own and
    // takes two sequence numbers, as scanfound counts them.
    int32_t made = 0;
    int32_t tally[3] = {};  // line breaks met: LF, CR, CR LF
    tokenlist::appendpoint end = tokens.tokenizedend();
    bool glued = state.gluedtosubstitution;  // a word now is a piece of a substitution variable's name
    // The state as scanfound would have left it, the last token made ending at `at`.
    auto writeback = [&](size_t at) {
        state.line = line;
        state.column = column;
        for (int i = 0; i < 3; ++i) state.breaks[i] += tally[i];
        tally[0] = tally[1] = tally[2] = 0;
        if (made) {
            state.added += made;
            sequencecounter += 2 * made;
            matchcount += made;
            state.offset = base + static_cast<int64_t>(at);
            state.firstofmatch = false;
            made = 0;
        }
    };
    // After a token of the general way the state is read back.
    auto readback = [&] {
        line = state.line;
        column = state.column;
        glued = state.gluedtosubstitution;
        end = tokens.tokenizedend();
    };
    do {
        const size_t start = pos;
        if (glued) [[unlikely]] {
            writeback(start);
            scanmatch(text, pos, base, state);
            readback();
            continue;
        }
        const scannedtoken found = scan.scan(text, pos);
        pos = found.end;
        const int32_t kind = found.kind;
        // An operator may begin a substitution variable, after which words are glued to it.
        const bool plain =
            kind == identifier || kind == whitespace || kind == number || (kind == othertoken && text[start] != '&');
        if (!plain || pos == start) [[unlikely]] {
            writeback(start);
            ++matchcount;
            scanfound(text, start, pos, found, base, state);
            readback();
            continue;
        }
        const size_t length = pos - start;
        const std::string_view tokentext(text.data() + start, length);
        int32_t classcode = 0, reserved = -1;
        bool breaks = false;
        size_t lead = 0;  // the line break that leads blanks
        if (kind == identifier) {
            // A name holds a line break only under a set whose letters hold one.
            const int32_t word = keywordlookup.valueoflowered(tokentext);
            classcode = word & (reservedflag - 1);
            reserved = word >= reservedflag;
            breaks = namesbreak && haslinebreak(tokentext);
        } else if (kind == whitespace) {
            lead = linebreaklength(tokentext);
            breaks = lead != 0;
        }
        tokens.appendtokenized(end, tokentext, tokenizedref + static_cast<uint32_t>(start), kind, classcode,
                               sequencecounter + 2 * made, line, column, base + static_cast<int64_t>(start), true,
                               breaks, reserved);
        ++made;
        if (kind != whitespace) {
            column = columnpast(column, length);
        } else {
            // As scanfound lays out blanks.
            if (found.tabbed) column = rowtringtocolumn(tokentext.substr(lead), lead ? 1 : column);
            else column = columnpast(lead ? 1 : column, length - lead);
            if (lead) {
                ++tally[lead == 2 ? 2 : tokentext[0] == '\r' ? 1 : 0];
                ++line;
            }
        }
    } while (pos < stop);
    writeback(pos);
    return pos;
}

// A literal, a q-quote or a block comment that starts at start and that the scan ended at pos:
// cut in line pieces. A q-quote whose end is not found is a q' opener.
void tokencontext::scanpieces(std::string_view text, size_t start, size_t& pos, int32_t kind, int64_t base,
                              scanstate& state) {
    std::string_view tokentext = text.substr(start, pos - start);
    if (kind == qquoteliteral) {
        // The scan ends after the delimiter.
        size_t end = findbytepair(text, closingdelimiter(text[pos - 1]), '\'', pos);
        if (end == std::string_view::npos) {
            kind = qquoteopener;
        } else {
            pos = end + 2;
            tokentext = text.substr(start, pos - start);
        }
    }
    if (tokentext.empty()) die("Internal error with tokenizer. Contact " + supportaddress);
    kind = substitutionpiece(tokentext, kind, state.gluedtosubstitution);
    state.offset = base + static_cast<int64_t>(start);
    state.firstofmatch = true;
    if (kind == qquoteopener) {
        position at = addtoken(tokentext, kind, 0, state.column, haslinebreak(tokentext), state);
        state.column = advancecolumn(*at, state.column);
    } else {
        size_t at = 0;
        while (at < tokentext.size()) {
            std::string_view piece = nextlinepiece(tokentext, at);
            bool breaks = countlinebreak(piece, state);
            position added = addtoken(piece, kind, 0, 1, breaks, state);
            state.column = advancecolumn(*added, state.column);
        }
    }
    ++sequencecounter;
}

// A line break at the start of the text: tallied, and the line count goes up. True when
// there is one.
bool tokencontext::countlinebreak(std::string_view text, scanstate& state) {
    size_t length = linebreaklength(text);
    if (length == 0) return false;
    ++state.breaks[length == 2 ? 2 : text[0] == '\r' ? 1 : 0];
    ++state.line;
    return true;
}

void tokencontext::usecharset(charset set) {
    // The text tokenized on demand is read under the set it began under.
    tokenizerest();
    characterset = std::move(set);
    scanner.reset();
}

void tokencontext::preparescan() {
    if (!scanner) scanner = std::make_unique<const tokenscanner>(characterset.letters(), characterset.identchars());
    namesbreak = scanner->namesholdbreaks();
    if (keywordlookup.size() != 0 && lookupclasses == keywordclasses) return;
    // One look-up gives an identifier its class and whether it is a reserved word.
    lookupclasses = keywordclasses;
    keywordlookup.clear();
    wordset reserved;
    for (const std::string& word : reservedwordlist()) reserved.insert(word);
    for (const auto& [word, code] : keywordclasses)
        if (code != 0) keywordlookup.insert(word, code | (reserved.count(word) ? reservedflag : 0));
    // Reserved words without a class: a word held already keeps its value (insert adds only).
    for (const std::string& word : reservedwordlist()) keywordlookup.insert(word, reservedflag);
}

void tokencontext::finishscan(const scanstate& state) {
    static const char* const forms[3] = {"\n", "\r", "\r\n"};
    for (int i = 0; i < 3; ++i)
        if (state.breaks[i]) linebreakcounts[forms[i]] += state.breaks[i];
    tokensadded = state.added;
}

void tokencontext::keeptokenizedtext(std::string text) {
    checkoffsetroom(tokenizedbase, text.size());
    tokenizedtexts.push_back(std::make_unique<std::string>(std::move(text)));
    tokenizedtext = *tokenizedtexts.back();
    tokenizedref = tokens.placetext(tokenizedtext);
}

// Offsets run on from the text of an earlier call, so that they stay in text order.
void tokencontext::tokenize(std::string_view text) {
    tokenizedtexts.push_back(std::make_unique<std::string>(text));
    tokenizeinplace(*tokenizedtexts.back());
}

void tokencontext::tokenizeinplace(std::string_view text) {
    tokenizedbase += static_cast<int64_t>(tokenizedtext.size());
    checkoffsetroom(tokenizedbase, text.size());
    tokenizedtext = text;
    tokenizedref = tokens.placetext(tokenizedtext);
    preparescan();
    if (tokenizeondemand && !text.empty()) {
        scanahead = ondemandscan{};
        scanahead.bytesleft = static_cast<int64_t>(text.size());
        tokens.ondemand(this, tokens.end());
        more();
        return;
    }
    scanstate state;
    if (!text.empty()) scanthrough(0, text.size(), state);
    finishscan(state);
}

// The next stretch of a text tokenized on demand, ended at a match's end.
void tokencontext::more() {
    const size_t stop = std::min(tokenizedtext.size(), scanahead.pos + std::max<size_t>(ondemandstretch, 1));
    const int32_t before = scanahead.state.added;
    scanahead.pos = scanthrough(scanahead.pos, stop, scanahead.state);
    scanahead.made += scanahead.state.added - before;
    scanahead.bytesleft = static_cast<int64_t>(tokenizedtext.size() - scanahead.pos);
    scanahead.madeandleft = scanahead.made + scanahead.bytesleft;
    // The last token made, which no rule has seen yet.
    const token& last = *std::prev(scanahead.endtokens ? endsentinel : tokens.end());
    scanahead.lastline = last.line;
    scanahead.lastcolumn = last.column;
    if (scanahead.bytesleft == 0) finishondemand();
}

// The whole text is tokenized: the end tokens take the place and line of its last token, as
// they would have taken them from a text tokenized at once.
void tokencontext::finishondemand() {
    tokens.ondemand(nullptr, tokens.end());
    if (scanahead.endtokens) {
        for (position end = endsentinel; end != tokens.end(); ++end) {
            end->line = scanahead.lastline;
            end->column = scanahead.lastcolumn;
        }
    }
    finishscan(scanahead.state);
}

namespace {

// The forms of line break a text holds: LF alone, CR alone, CR LF.
struct linebreakforms {
    bool lf = false, cr = false, crlf = false;
    int count() const { return lf + cr + crlf; }
};

linebreakforms formsof(std::string_view text) {
    linebreakforms forms;
    for (size_t at = findbyte(text, '\n', 0); at != std::string_view::npos; at = findbyte(text, '\n', at + 1))
        (at > 0 && text[at - 1] == '\r' ? forms.crlf : forms.lf) = true;
    for (size_t at = findbyte(text, '\r', 0); at != std::string_view::npos; at = findbyte(text, '\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n') forms.cr = true;
    return forms;
}

}  // namespace

// The line break written into the text is the one the input uses most; on a tie the earlier of
// LF, CR, CR LF. Of a text tokenized on demand, the part tokenized so far tells where the text
// holds one form only (LF alone or CR LF) and the part counted one of it (the tokenizer leaves
// out the breaks inside quoted names); else the rest is tokenized too.
void tokencontext::choosewrittenlinebreak() {
    if (!tokens.tokenizedwhole()) {
        const int32_t* counted = scanahead.state.breaks;
        const bool onlylf = tokenizedtext.find('\r') == std::string_view::npos;
        if (!onlylf && !(formsof(tokenizedtext).count() == 1 && counted[0] + counted[1] + counted[2] > 0))
            tokenizerest();
        if (!tokens.tokenizedwhole()) {
            static const char* const forms[3] = {"\n", "\r", "\r\n"};
            for (int i = 0; i < 3; ++i)
                if (counted[i]) linebreaktext = forms[i];
            return;
        }
    }
    int32_t most = 0;
    for (const auto& [text, count] : linebreakcounts) {
        if (count > most) {
            most = count;
            linebreaktext = text;
        }
    }
}
