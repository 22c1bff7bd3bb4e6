// The token context: the token list with its leading and end tokens and the current token,
// the keyword class map, the line-break tally, the tab stops and the input's lines.
#pragma once

#include "charsets.h"
#include "pattern.h"
#include "token.h"
#include "tokenscanner.h"
#include "wordset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using position = tokenlist::iterator;

// The line-break bytes at the start of a text: one CR, then one LF (0, 1 or 2).
int32_t splitleadinglinebreak(std::string_view text, std::string& rest, bool& broke);
bool startswithlinebreak(std::string_view text);
// A TAB on a text that does not begin with a line break.
bool hastabonline(std::string_view text);
// Two touching tokens that no line break may part.
bool readtogether(const token& before, const token& after);

class tokencontext : private tokenlist::tokensource {
public:
    tokencontext();
    ~tokencontext();
    tokencontext(const tokencontext&) = delete;
    tokencontext& operator=(const tokencontext&) = delete;

    std::string linebreaktext;      // the line break the engine writes
    int32_t leadingbreakadded = 0;  // breakbeforefirsttoken put a break in front
    int32_t sequencecounter = 0;    // next sequence number of a token the tokenizer makes
    // Tokens that rules put in are numbered apart, below -insertedfrom: their numbers never
    // meet the tokenizer's, however the two interleave. The end tokens take insertedfrom.
    static constexpr int32_t insertedfrom = int32_t(1) << 30;
    int32_t insertedcounter = insertedfrom + 1;
    int32_t insertedsequence() { return -(insertedcounter++); }
    std::map<std::string, int32_t> keywordclasses;
    std::map<std::string, int32_t> linebreakcounts;  // "\n", "\r", "\r\n" as met

    tokenlist tokens;
    position firsttoken;    // the leading whitespace token
    position currenttoken;  // where the per-token rules are
    position endsentinel;   // the first of the two end tokens
    position firstrealtoken;
    int32_t tokensadded = 0;  // tokens the last tokenizing appended

    // Tab stops: the listed widths cover columns 1 .. tabstopcount - 1, tab span i starting
    // at tabstopstarts[i]; beyond them stops repeat every lasttabstop columns.
    std::vector<int32_t> tabwidths;
    std::vector<int32_t> tabstopstarts;
    int32_t tabstopcount = 1;
    int32_t lasttabstop = 1;

    // The character set of the text: the tokenizer's letters and the case tables of the
    // rules. A context starts under US7ASCII, the set of a text without switches; a new set
    // takes effect from the next tokenizing on.
    const charset& textcharset() const { return characterset; }
    void usecharset(charset set);

    // Tokenizing.
    // Fills the keyword class map, empties the list and the tally, puts the leading token.
    void resettokencontext();
    // Appends the tokens of text to the list.
    void tokenize(std::string_view text);
    // The same without a copy of the text: the tokens refer to it, so it must stay as it is
    // while they are read. With tokenizeondemand, only a first stretch is tokenized at once:
    // the list asks for the rest as walks reach it.
    void tokenizeinplace(std::string_view text);
    bool tokenizeondemand = false;
    // Bytes tokenized at each demand: a stretch far longer than any rule looks ahead in most
    // texts, and short enough to keep the tokens ahead of the loop few. Checked builds make one
    // match at a time, so that a walk that reaches past the tokens made meets the frontier.
#ifdef BRELM_WINDOWCHECKS
    size_t ondemandstretch = 1;
#else
    size_t ondemandstretch = size_t(128) << 10;
#endif
    // Tokenizes whatever is left of a text tokenized on demand.
    void tokenizerest() {
        while (!tokens.tokenizedwhole()) more();
    }
    // The tokens made on demand so far, and those and the bytes left to tokenize together: the
    // loop's step budget counts a token for each byte left, which makes one token at most.
    int64_t tokensmadeondemand() const { return scanahead.made; }
    int64_t tokensmadeanduntokenizedbytes() const { return scanahead.madeandleft; }
    // Sets the line break the engine writes from the text's own.
    void choosewrittenlinebreak();
    // Cuts a multi-line literal after its first piece `literal` and tokenizes the text after
    // it again, so that it no longer runs into later lines; the list gets new end tokens.
    void retokenizeafter(position literal);
    // The same for a quoted name that runs into later lines: cut at its first line's end.
    void retokenizeafterquote(position name);
    // Stashed tokens before pos are of no more use once the token loop is past it: their slots
    // go back to the list for the tokens rules insert.
    void forgetstashbefore(position pos) {
        if (!stash.empty() && pos != tokens.end() && pos->sourceoffset() >= 0) trimstash(pos->sourceoffset());
    }
    // The texts that rules gave the tokens, moved to a fresh store: the old one goes with the
    // texts of the tokens let go of (the tokenized text itself stays where it is).
    void rehousetokentexts(const std::vector<token*>& others = {}) {
        tokens.rehousetexts(tokenizedref, tokenizedref + static_cast<uint32_t>(tokenizedtext.size()), stash, others);
    }
    // Regex matches the tokenizer has run (a measure of tokenizing work).
    int64_t tokenizermatches() const { return matchcount; }
    // The text the tokenizer last read and where it starts in the source: token offsets at
    // or after that start point into it (an edited tail tokenized again reads edited text).
    std::string_view lasttokenizedtext() const { return tokenizedtext; }
    int64_t lasttokenizedbase() const { return tokenizedbase; }

    // List upkeep.
    void breakbeforefirsttoken(int32_t flag);
    void appendendtokens();
    // The line break that it writes gets the class code given (54 when a rule made it); the
    // result is that line break, the end when none was made.
    position ensurelinebreak(position pos, std::string_view expected, int32_t classcode = 0);

    // Walking.
    position nextsignificant(position pos) const;
    position previoussignificant(position pos) const;
    position previoustoken(position pos) const;
    // The token before (after) pos past whitespace that a join emptied (-kpit leaves the
    // blanks at the end of a line that way, -milipl the line breaks after a comma): a second
    // run, which no longer has it, finds that token there.
    position beforeemptied(position pos) const;
    position afteremptied(position pos) const;
    position skipcommentsandblanks(position pos, std::string_view patterntext) const;
    position skipblanks(position pos, std::string_view patterntext) const;
    position nextpastinlineblanks(position pos) const;
    position nextonsameline(position pos) const;
    bool followedbylinebreak(position pos) const;
    // A "-" that ends its line (blanks may follow it): SQL*Plus reads the next line as the
    // rest of this one. No rule moves it, puts a token after it or takes its line break.
    bool iscontinuationhyphen(position pos) const;
    // The last token before pos on its line, blanks passed, is a "-": a line break at pos (or
    // in place of the blanks before it) would make it a continuation.
    bool hyphenbefore(position pos) const;
    // SQL*Plus reads the line after pos as the rest of the line before pos: that line ends in a
    // "-", also the one of a "--" comment (rem --, set echo off --).
    bool continuedbefore(position pos) const;
    // A line break at pos (before it, or in place of the blanks there) is allowed: it would
    // continue no line and part no tokens read together.
    bool breakableat(position pos) const;
    // The bracket that closes the opening bracket at pos; the end when a ";" or the end
    // of the list comes first.
    position matchingbracket(position opening) const;
    int32_t tokenline(position pos) const;

    // Texts of tokens.
    std::string jointokentexts(position first, position end) const;  // end excluded
    std::string jointokenrun(position pos) const;
    position removetokenrun(position pos);

    // Columns.
    void buildtabstops(const std::vector<int32_t>& widths);
    int32_t rowtringtocolumn(std::string_view text, int32_t column) const;
    std::string expandtabs(int32_t column, std::string_view text) const;
    int32_t advancecolumn(const token& t, int32_t column) const;
    // The display column at which the token starts on its output line. Columns are cached
    // per token; the list forgets the ones an edit can move.
    int32_t tokencolumn(position pos) {
        if (pos == tokens.end()) return 1;
        if (int32_t known = tokenlist::cachedcolumnof(*pos)) return known;
        return measurecolumn(pos);
    }
    // Where the first token after the leading one starts: past the text on its line that the
    // loop let go of (1 where that token starts a line or nothing was let go of).
    int32_t keptcolumn = 1;
    // Tokens tokencolumn has measured (a measure of its work).
    int64_t columnsteps() const { return measuredtokens; }

    // The start column of the token after t, when t starts at start.
    int32_t columnafter(const token& t, int32_t start) const {
        return t.breaksline() ? columnafterbreak(t, start) : rowtringtocolumn(t.text(), start);
    }
    // The start column of the token after pos (pos not the end), noted as that token's column.
    int32_t columnaftertoken(position pos);

private:
    int32_t tabspan(int64_t column) const;
    // tokencolumn of a token whose column is not cached yet.
    int32_t measurecolumn(position pos);
    // columnafter of a token whose text holds a line break.
    int32_t columnafterbreak(const token& t, int32_t start) const;
    // Where the tokenizer stands: line and column, and the offset of the next token.
    struct scanstate {
        int32_t line = 1;
        int32_t column = 1;
        int32_t added = 0;
        int64_t offset = 0;
        bool firstofmatch = true;
        int32_t breaks[3] = {};  // LF, CR and CR LF met, for the line-break tally
        // A substitution variable and the glue after it (".", "..", "_", "$", "#") were the
        // last tokens: a word now is a piece of the name SQL*Plus builds (&&tbs._data).
        bool gluedtosubstitution = false;
    };
    // Starts a scan with the scanner and keyword index of the text's character set and map.
    void preparescan();
    bool countlinebreak(std::string_view text, scanstate& state);
    void finishscan(const scanstate& state);
    void scanmatch(std::string_view text, size_t& pos, int64_t base, scanstate& state);
    void scanfound(std::string_view text, size_t start, size_t& pos, const scannedtoken& found, int64_t base,
                   scanstate& state);
    size_t scanthrough(size_t pos, size_t stop, scanstate& state);
    void scanpieces(std::string_view text, size_t start, size_t& pos, int32_t kind, int64_t base, scanstate& state);
    // The scan of a text tokenized on demand, where it stands.
    struct ondemandscan {
        scanstate state;
        size_t pos = 0;
        int64_t bytesleft = 0;
        int64_t made = 0;         // tokens made on demand
        int64_t madeandleft = 0;  // and bytes left, together
        int32_t lastline = -1;    // line and column of the last token made, which the end
        int32_t lastcolumn = 1;   // tokens take
        bool endtokens = false;   // the end tokens are there: the frontier is the first
    };
    ondemandscan scanahead;
    void more() override;
    void finishondemand();
    // reserved: as token::knownreserved tells.
    position addtoken(std::string_view text, int32_t kind, int32_t classcode, int32_t column, bool breaks,
                      scanstate& state, int32_t reserved = -1);
    void freechain(token* first, token* stop);
    void freestash();
    void trimstash(int64_t offset);
    void renumberlines(token* first, int32_t shift);
    void retokenizefrom(position cut, int64_t offset, std::string_view prefix, int32_t line, int32_t column,
                        bool renumber);
    void retokenizejoined(position cut, int64_t offset, std::string_view prefix, int32_t line, int32_t column);
    void rescanondemand(position cut, int64_t offset, int32_t line, int32_t column);

    // The text given to the last tokenize call and its offset in the source; tokens keep
    // their offsets into it, so that a tail can be tokenized again from any token.
    // Tokens of the tokenizer refer to the texts tokenized: copies kept here until the reset,
    // or a text that tokenizeinplace was given.
    std::string_view tokenizedtext;
    uint32_t tokenizedref = 0;  // where the list's tokens reach tokenizedtext
    std::vector<std::unique_ptr<std::string>> tokenizedtexts;
    void keeptokenizedtext(std::string text);
    int64_t tokenizedbase = 0;
    // Tails cut off by retokenizeafter, in the order cut, wait here until the tokenizer
    // meets one of their match starts again.
    std::vector<tokenlist::chain> stash;
    charset characterset;
    std::unique_ptr<const tokenscanner> scanner;  // for characterset: made by the first scan under it
    bool namesbreak = false;                      // its identifiers may hold a line break
    // The keyword class map and the reserved words, for lookups without copies: a word's class,
    // plus reservedflag for a reserved word. Built again only when the map changed.
    wordset keywordlookup;
    std::map<std::string, int32_t> lookupclasses;  // the map it was built from
    static constexpr int32_t reservedflag = int32_t(1) << 16;
    int64_t matchcount = 0;
    int64_t measuredtokens = 0;
};
