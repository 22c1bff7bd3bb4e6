// The lexer: source tokens with the statement state, directive-line tokens, and the peeks.
#include "cpplexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "charsettables.h"
#include "cppdirectives.h"
#include "cpperrors.h"
#include "cppsqlplus.h"
#include "cppstate.h"

namespace {

bool isblank(char c) { return c == ' ' || c == '\t'; }

bool isbreak(char c) { return c == '\r' || c == '\n'; }

bool isdigit(char c) { return c >= '0' && c <= '9'; }

bool ishexdigit(char c) { return isdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool startsidentifier(char c) { return identifierstart[static_cast<unsigned char>(c)]; }

bool continuesidentifier(char c) { return identifierpart[static_cast<unsigned char>(c)]; }

// text[start, end) without the bounds check of substr: the scanners keep start <= end <= size.
std::string_view slice(std::string_view text, size_t start, size_t end) {
    return std::string_view(text.data() + start, end - start);
}

bool at(size_t position, std::string_view text, std::string_view what) {
    return text.substr(position, what.size()) == what;
}

// The two bytes at the position are first and second.
bool atpair(size_t position, std::string_view text, char first, char second) {
    return position + 1 < text.size() && text[position] == first && text[position + 1] == second;
}

// Moves past one line break (CR LF, CR or LF); false when none stands at the position.
bool skiplinebreak(size_t& position, std::string_view text) {
    if (position < text.size() && text[position] == '\r') {
        ++position;
        if (position < text.size() && text[position] == '\n') ++position;
        return true;
    }
    if (position < text.size() && text[position] == '\n') {
        ++position;
        return true;
    }
    return false;
}

void skiptolineend(size_t& position, std::string_view text) {
    size_t end = position;  // counted in a local, as in scanidentifierbytes
    while (end < text.size() && !isbreak(text[end])) ++end;
    position = end;
    skiplinebreak(position, text);
}

// A SQL*Plus command line with its line break, and each line that a "-" at the end of the
// line before continues (blanks may follow the "-").
void skipcommandlines(size_t& position, std::string_view text) {
    for (;;) {
        size_t start = position;
        while (position < text.size() && !isbreak(text[position])) ++position;
        size_t end = position;
        while (end > start && isblank(text[end - 1])) --end;
        const bool continued = end > start && text[end - 1] == '-' && position < text.size();
        skiplinebreak(position, text);
        if (!continued) return;
    }
}

// The lines of a DOC text after its DOC line, up to and with the first line that begins with
// "#" (after blanks), or to the end of the text: documentation, no PL/SQL, and its "#" line
// no directive.
void skipdoctext(size_t& position, std::string_view text) {
    while (position < text.size()) {
        size_t first = position;
        while (first < text.size() && isblank(text[first])) ++first;
        skiptolineend(position, text);
        if (first < text.size() && text[first] == '#') return;
    }
}

// Only blanks and tabs stand between the last line break (or the start) and the position.
bool startsline(size_t position, std::string_view text) {
    while (position > 0 && isblank(text[position - 1])) --position;
    return position == 0 || isbreak(text[position - 1]);
}

// REM, REMARK, PROMPT and their short forms.
bool isremarkorprompt(std::string_view loweredword) {
    if (loweredword.size() < 3 || loweredword.size() > 6) return false;
    return std::string_view("remark").starts_with(loweredword) || std::string_view("prompt").starts_with(loweredword);
}

// The name text[start, end) is a REM or PROMPT word that begins its line.
bool opensremarkline(const casemap& lowercase, size_t start, size_t end, std::string_view text) {
    return end - start >= 3 && end - start <= 6 && startsline(start, text) &&
           isremarkorprompt(charsetlower(lowercase, slice(text, start, end)));
}

// The words that begin SQL statements and PL/SQL blocks of a script.
bool startssqlstatement(std::string_view loweredword) {
    static constexpr std::string_view words[] = {
        "alter",     "analyze", "associate", "audit",        "begin",  "call",    "comment",   "commit",
        "create",    "declare", "delete",    "disassociate", "drop",   "explain", "flashback", "grant",
        "insert",    "lock",    "merge",     "noaudit",      "purge",  "rename",  "revoke",    "rollback",
        "savepoint", "select",  "truncate",  "update",       "values", "with"};
    static_assert(std::size(words) <= 32);
    // For each first byte, the words that begin with it, as bits of their indexes: a word is
    // compared with those alone.
    static constexpr std::array<uint32_t, 256> wordsbyfirstbyte = [] {
        std::array<uint32_t, 256> bits{};
        for (size_t index = 0; index < std::size(words); ++index)
            bits[static_cast<unsigned char>(words[index].front())] |= uint32_t{1} << index;
        return bits;
    }();
    if (loweredword.empty()) return false;
    for (uint32_t bits = wordsbyfirstbyte[static_cast<unsigned char>(loweredword.front())]; bits != 0; bits &= bits - 1)
        if (words[std::countr_zero(bits)] == loweredword) return true;
    return false;
}

// A host command: "$" or "!" and no name or operator right after it ($if, $$name and != are none).
bool athostcommand(size_t position, std::string_view text) {
    if (text[position] != '$' && text[position] != '!') return false;
    if (position + 1 >= text.size()) return true;
    char next = text[position + 1];
    return isblank(next) || isbreak(next) || (text[position] == '!' && next != '=' && !continuesidentifier(next)) ||
           (text[position] == '$' && !continuesidentifier(next));
}

// "--" up to and including the line break, or to the end of the text.
void scanlinecomment(size_t& position, std::string_view text) {
    position += 2;
    skiptolineend(position, text);
}

// A quoted name or string literal; a doubled quote inside stands for one.
void scanquoted(errorreporter errors, char quote, size_t& position, std::string_view text) {
    size_t opening = position;
    ++position;
    for (;;) {
        size_t closing = text.find(quote, position);
        if (closing == std::string_view::npos)
            raiseerror(errors, quote == '"' ? "closing \" is not found" : "closing ' is not found", opening, text);
        if (closing + 1 < text.size() && text[closing + 1] == quote) {
            position = closing + 2;
            continue;
        }
        position = closing + 1;
        return;
    }
}

char closingdelimiter(char opening) {
    switch (opening) {
    case '{': return '}';
    case '(': return ')';
    case '<': return '>';
    case '[': return ']';
    default: return opening;
    }
}

// q' delimiter text delimiter ' (or Q', nq', nQ', Nq', NQ')
void scanqquote(errorreporter errors, size_t& position, std::string_view text) {
    position += qquoteopenerlength(text.substr(position));
    if (position >= text.size()) raiseerror(errors, "marker after q' is not found", position, text);
    char closing = closingdelimiter(text[position]);
    ++position;
    for (;;) {
        size_t found = text.find(closing, position);
        if (found == std::string_view::npos || found + 1 >= text.size())
            raiseerror(errors, "closing ' is not found for q'", text.size(), text);
        if (text[found + 1] == '\'') {
            position = found + 2;
            return;
        }
        position = found + 1;
    }
}

bool atqquote(size_t position, std::string_view text) {
    const char c = text[position];
    return (c == 'q' || c == 'Q' || c == 'n' || c == 'N') && qquoteopenerlength(text.substr(position)) != 0;
}

// The quotes, q-quotes, operators and identifiers that both scanners read alike.
int32_t scancommon(errorreporter errors, size_t& position, std::string_view text) {
    char c = text[position];
    if (c == '"' || c == '\'') {
        scanquoted(errors, c, position, text);
        return c == '"' ? kindquotedname : kindstring;
    }
    if (atqquote(position, text)) {
        scanqquote(errors, position, text);
        return kindqquote;
    }
    if (startsidentifier(c)) {
        scanidentifierbytes(position, text);
        return kindidentifier;
    }
    position += operatorlength(position, text);
    return kindother;
}

// A directive consumes its line break; the next line then starts as after one.
void afterdirective(statementstate& statement, bool atstart, size_t position, std::string_view text) {
    statement.atstatementstart = atstart && !statement.inplsqlblock;
    statement.afterblank = false;
    if (position > 0 && position <= text.size() && isbreak(text[position - 1])) {
        statement.afterblank = true;
        if (statement.statementended) {
            statement.statementended = false;
            statement.atstatementstart = true;
        }
    }
}

// Only blanks and tabs stand between the position and the next line break (or the end).
bool endsline(size_t position, std::string_view text) {
    while (position < text.size() && isblank(text[position])) ++position;
    return position == text.size() || isbreak(text[position]);
}

// Only blanks, tabs and block comments that begin on this line stand between its start and the
// position. The look back stays within the line, so a text of many such lines is read once.
bool firstonline(size_t position, std::string_view text) {
    const size_t lastbreak = position == 0 ? std::string_view::npos : text.find_last_of("\r\n", position - 1);
    const size_t linestart = lastbreak == std::string_view::npos ? 0 : lastbreak + 1;
    std::string_view line = text.substr(linestart, position - linestart);
    for (;;) {
        while (!line.empty() && isblank(line.back())) line.remove_suffix(1);
        if (line.size() < 4 || !line.ends_with("*/")) return line.empty();
        const size_t opening = line.rfind("/*", line.size() - 3);
        if (opening == std::string_view::npos) return false;
        line = line.substr(0, opening);
    }
}

// Slash: a block comment, or a "/" that closes an open block when only block comments share its line. A
// "/" alone on its line ends any statement, also one without ";" (GRANT ... or CREATE TABLE ...).
int32_t scanslash(statementstate& statement, errorreporter errors, size_t& position, std::string_view text) {
    if (atpair(position, text, '/', '*')) {
        size_t closing = text.find("*/", position + 2);
        if (closing == std::string_view::npos) raiseerror(errors, "closing */ is not found", text.size(), text);
        position = closing + 2;
        return kindblockcomment;
    }
    // A division ("a / b", or "/ b" at a line's start) closes nothing.
    const bool endsonline = endsline(position + 1, text);
    const bool aloneonline = startsline(position, text) && endsonline;
    const bool closesblock = endsonline && firstonline(position, text);
    ++position;
    statement.aftercommand = false;
    if ((statement.inplsqlblock && closesblock) || aloneonline) {
        statement.inplsqlblock = false;
        statement.statementended = true;
    }
    return kindother;
}

// An ASCII word in any letter case, as the formatter compares the words of a statement's head.
bool isword(std::string_view text, std::string_view lowerword) {
    if (text.size() != lowerword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerword[i]) return false;
    }
    return true;
}

// Whether text is one of the lower-case words in any ASCII case.
bool iswordamong(std::string_view text, std::span<const std::string_view> lowerwords) {
    return std::any_of(lowerwords.begin(), lowerwords.end(), [text](std::string_view w) { return isword(text, w); });
}

// The next token of a statement's head past blanks and comments, read as the lexer reads it
// but without raising: empty at the end of the text and at a quote or comment left open,
// where the lexer itself stops with its error.
std::string_view nextheadword(size_t& position, std::string_view text) {
    for (;;) {
        while (position < text.size() && (isblank(text[position]) || isbreak(text[position]))) ++position;
        if (position >= text.size()) return {};
        const size_t start = position;
        const char c = text[position];
        if (atpair(position, text, '-', '-')) {
            scanlinecomment(position, text);
            continue;
        }
        if (atpair(position, text, '/', '*')) {
            const size_t closing = text.find("*/", position + 2);
            if (closing == std::string_view::npos) return {};
            position = closing + 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            for (++position;; position += 2) {
                position = text.find(c, position);
                if (position == std::string_view::npos) return {};
                if (position + 1 >= text.size() || text[position + 1] != c) break;
            }
            ++position;
        } else if (startsidentifier(c)) {
            scanidentifierbytes(position, text);
        } else {
            position += operatorlength(position, text);
        }
        return slice(text, start, position);
    }
}

// The head of a function or procedure whose AS (or IS) is followed by MLE LANGUAGE name, ENV
// env and PURE if given, and then JavaScript between delimiters that are no quote ({{ ... }}),
// as the formatter reads it. Gives the position past the last of those words; npos for any
// other head. A parameter list is a few hundred words at most: the walk stops long before a
// text without AS, IS or ";" would make every CREATE line read it to its end.
size_t inlinemlecodehead(size_t position, std::string_view text) {
    constexpr int headwords = 4096;
    int depth = 0;
    for (int count = 0;; ++count) {
        const std::string_view word = nextheadword(position, text);
        if (word.empty() || count == headwords || word == ";" || word == "/") return std::string_view::npos;
        if (word == "(") ++depth;
        else if (word == ")") --depth;
        else if (depth == 0 && (isword(word, "as") || isword(word, "is"))) break;
    }
    if (!isword(nextheadword(position, text), "mle") || !isword(nextheadword(position, text), "language"))
        return std::string_view::npos;
    const std::string_view language = nextheadword(position, text);
    if (language.empty() || !startsidentifier(language[0])) return std::string_view::npos;
    size_t after = position;
    std::string_view word = nextheadword(after, text);
    if (isword(word, "env")) {
        nextheadword(after, text);
        position = after;
        word = nextheadword(after, text);
    }
    if (isword(word, "pure")) {
        position = after;
        word = nextheadword(after, text);
    }
    // A quote, also one with a prefix (q'~ ~', n'...'), keeps its code itself.
    const size_t wordend = static_cast<size_t>(word.data() - text.data()) + word.size();
    if (word.empty() || word[0] == '\'' || word == ";" || (wordend < text.size() && text[wordend] == '\''))
        return std::string_view::npos;
    return position;
}

// After PACKAGE, TYPE, PROCEDURE, FUNCTION or LIBRARY: BODY for the body of a package or a
// type, the name with its schema if given (app.pkg, "App"."Pkg"), and WRAPPED, as the formatter
// reads it; the lines after it are the wrap utility's encoding of the unit. Gives the position
// past WRAPPED; npos for any other head, also for a unit named WRAPPED (its IS or AS follows).
size_t wrappedunithead(size_t position, std::string_view text, std::string_view kind) {
    std::string_view word = nextheadword(position, text);
    if ((isword(kind, "package") || isword(kind, "type")) && isword(word, "body")) word = nextheadword(position, text);
    // The schema and the name: one part, or two around a ".".
    for (int part = 0; part < 2; ++part) {
        if (word.empty() || (word[0] != '"' && !startsidentifier(word[0]))) return std::string_view::npos;
        word = nextheadword(position, text);
        if (word != ".") break;
        word = nextheadword(position, text);
    }
    return isword(word, "wrapped") ? position : std::string_view::npos;
}

// The head after CREATE of a Java source, an MLE module or a wrapped unit with its text
// inline: OR, REPLACE, AND, RESOLVE, COMPILE, NOFORCE, IF NOT EXISTS and [NON]EDITIONABLE, then
// JAVA SOURCE (as the formatter reads it) or MLE MODULE, then within 64 words in all the AS or
// IS after which the Java or JavaScript text stands. Gives the position past the AS or IS;
// npos for any other statement and for a text read from elsewhere (USING BFILE, CLOB or BLOB).
// A wrapped unit: see wrappedunithead; a function or procedure with inline MLE code: see
// inlinemlecodehead.
size_t inlinesourcehead(size_t position, std::string_view text) {
    static constexpr std::string_view header[] = {"or", "replace", "and",    "resolve",     "compile",       "noforce",
                                                  "if", "not",     "exists", "editionable", "noneditionable"};
    static constexpr std::string_view wrappable[] = {"package", "type", "procedure", "function", "library"};
    constexpr int headwords = 64;
    std::string_view kind;  // "source" after JAVA, "module" after MLE
    bool named = false;
    for (int count = 0; count < headwords; ++count) {
        const std::string_view word = nextheadword(position, text);
        if (word.empty()) return std::string_view::npos;
        if (kind.empty()) {
            if (iswordamong(word, wrappable)) {
                const size_t encoded = wrappedunithead(position, text, word);
                if (encoded != std::string_view::npos) return encoded;
                const bool subprogram = isword(word, "function") || isword(word, "procedure");
                return subprogram ? inlinemlecodehead(position, text) : std::string_view::npos;
            }
            kind = isword(word, "java") ? "source" : isword(word, "mle") ? "module" : "";
            if (kind.empty() && !iswordamong(word, header)) return std::string_view::npos;
        } else if (!named) {
            named = isword(word, kind);
            if (!named) return std::string_view::npos;
        } else if (isword(word, "as") || isword(word, "is")) {
            return position;
        } else if (isword(word, "using") || word == ";" || word == "/") {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// The end of a Java or JavaScript text or of a wrapped unit's encoding, which are no PL/SQL:
// the start of the first line after the position's own that holds a "/" and blanks only, or
// the end of the text. As in SQL*Plus, nothing of the text is read on the way: a "/" line
// inside a comment or a text block ends it.
size_t inlinesourceend(size_t position, std::string_view text) {
    for (;;) {
        while (position < text.size() && !isbreak(text[position])) ++position;
        if (!skiplinebreak(position, text)) return position;
        size_t slash = position;
        while (slash < text.size() && isblank(text[slash])) ++slash;
        if (slash < text.size() && text[slash] == '/' && endsline(slash + 1, text)) return position;
    }
}

}  // namespace

void classifystatementword(statementstate& statement, const casemap& lowercase, atoken& token, size_t& position,
                           std::string_view text) {
    // Compared as a view, a word of another length is told apart by its length alone.
    const std::string lowered = charsetlower(lowercase, token.text);
    const std::string_view word = lowered;
    if (issqlpluscommand(word)) {
        size_t start = static_cast<size_t>(token.text.data() - text.data());
        skipcommandlines(position, text);
        if (word == "doc" || word == "document") skipdoctext(position, text);
        token = {kindsqlplus, slice(text, start, position)};
        statement.atstatementstart = true;
        statement.aftercommand = false;
        return;
    }
    if (word == "begin" || word == "declare") statement.inplsqlblock = true;
    if (word == "create") {
        // Like the formatter, only a CREATE that begins its line.
        size_t start = static_cast<size_t>(token.text.data() - text.data());
        size_t head = startsline(start, text) ? inlinesourcehead(position, text) : std::string_view::npos;
        statement.inlinetext = head == std::string_view::npos ? nullptr : text.data() + head;
    }
    statement.aftercommand = !startssqlstatement(word);
}

void classifystatementwordinlist(statementstate& statement, const casemap& lowercase, size_t& index,
                                 std::span<const atoken> tokens) {
    if (index >= tokens.size()) return;
    const std::string lowered = charsetlower(lowercase, tokens[index].text);
    const std::string_view word = lowered;
    ++index;
    if (issqlpluscommand(word)) {
        while (index < tokens.size() && !holdslinebreak(tokens[index].text)) ++index;
        while (index < tokens.size() && holdslinebreak(tokens[index].text)) ++index;
        statement.atstatementstart = true;
        return;
    }
    if (word == "begin" || word == "declare") statement.inplsqlblock = true;
    statement.atstatementstart = false;
}

namespace {

// A "--" comment that takes its line break ends its line as white space would: after a
// ended statement the next line starts one, and a comment line between statements hides no
// statement start (a PROMPT line after it must not be read as SQL).
bool commentkeepsstatementstart(statementstate& statement, size_t position, std::string_view text) {
    if (position == 0 || !isbreak(text[position - 1])) return false;
    if (statement.statementended) {
        statement.statementended = false;
        return true;
    }
    return statement.atstatementstart;
}

// Comments, q-quotes, names that may start or end something, and SQL*Plus lines. Kept out of
// line, so that the common tokens' scanner stays small and saves no registers.
[[gnu::noinline]] int32_t scanothersignificant(statementstate& statement, const casemap& lowercase,
                                               errorreporter errors, size_t& position, std::string_view text) {
    size_t start = position;
    char c = text[position];
    bool atstart = false;
    bool blank = false;
    int32_t kind;
    if (c == '/') {
        kind = scanslash(statement, errors, position, text);
        if (kind == kindblockcomment) {
            atstart = statement.atstatementstart;
            blank = statement.afterblank;
        }
    } else if (atpair(position, text, '-', '-')) {
        scanlinecomment(position, text);
        kind = kindlinecomment;
        atstart = commentkeepsstatementstart(statement, position, text);
    } else if (statement.atstatementstart && (athostcommand(position, text) || c == '@')) {
        // "@file", "@@file" and host commands: SQL*Plus lines, never macro-processed.
        skipcommandlines(position, text);
        kind = kindsqlplus;
        atstart = true;
    } else {
        kind = scancommon(errors, position, text);
    }
    // The AS or IS of a Java source's or an MLE module's head, and the WRAPPED of a wrapped unit's,
    // takes its text up to its "/" line: passed on as it stands, with no directive, macro or
    // quote read in it.
    if (kind == kindidentifier && statement.inlinetext == text.data() + position) {
        statement.inlinetext = nullptr;
        position = inlinesourceend(position, text);
        kind = kindsqlplus;
    }
    // A REM or PROMPT line after a command the lexer does not know is a command too, though no
    // statement ended.
    if (kind == kindidentifier && statement.aftercommand && !statement.atstatementstart && !statement.inplsqlblock &&
        opensremarkline(lowercase, start, position, text))
        statement.atstatementstart = true;
    if (kind == kindidentifier && statement.atstatementstart) {
        statement.atstatementstart = false;
        atoken word{kind, slice(text, start, position)};
        classifystatementword(statement, lowercase, word, position, text);
        kind = word.kind;
        atstart = statement.atstatementstart;
    }
    statement.atstatementstart = atstart;
    statement.afterblank = blank;
    return kind;
}

// A "-" that opens no comment, or a "$", "!" or "@" where no statement starts (and so no host
// command or script call): an operator whatever else the statement state holds.
bool operatorwherenostatementstarts(const statementstate& statement, size_t position, std::string_view text) {
    switch (text[position]) {
    case '-': return !atpair(position, text, '-', '-');
    case '$':
    case '!':
    case '@': return !statement.atstatementstart;
    default: return false;
    }
}

}  // namespace

// A string literal or a quoted name, out of line.
[[gnu::noinline]] int32_t scanliteral(statementstate& statement, errorreporter errors, size_t& position,
                                      std::string_view text) {
    const char quote = text[position];
    scanquoted(errors, quote, position, text);
    statement.atstatementstart = false;
    statement.afterblank = false;
    return quote == '"' ? kindquotedname : kindstring;
}

// A name where plainwordahead holds after a command the lexer does not know: the words of such
// a statement are many (a package's specification is one), and only a REM or PROMPT that begins
// its line opens a command line.
[[gnu::noinline]] int32_t scanwordaftercommand(statementstate& statement, const casemap& lowercase,
                                               errorreporter errors, size_t& position, std::string_view text) {
    const size_t start = position;
    scanidentifierbytes(position, text);
    if (opensremarkline(lowercase, start, position, text)) {
        position = start;
        return scanothersignificant(statement, lowercase, errors, position, text);
    }
    statement.afterblank = false;
    return kindidentifier;
}

// What the common tokens' scanner leaves over is mostly such operators: they are read here, and
// only the rest pays for the frame of scanothersignificant.
[[gnu::noinline]] int32_t scanleftover(statementstate& statement, const casemap& lowercase, errorreporter errors,
                                       size_t& position, std::string_view text) {
    if (operatorwherenostatementstarts(statement, position, text)) {
        // Of these only "!=" has two bytes. operatorlength is not called: more calls of it would
        // have it left out of line, also in the common tokens' scanner.
        position += atpair(position, text, '!', '=') ? 2 : 1;
        statement.atstatementstart = false;
        statement.afterblank = false;
        return kindother;
    }
    return scanothersignificant(statement, lowercase, errors, position, text);
}

namespace {

// The white space classes of the bytes: a byte of a run of white space costs one look-up.
constexpr unsigned char notwhite = 0, blankclass = 1, breakclass = 2;
constexpr std::array<unsigned char, 256> whitespaceclasses = [] {
    std::array<unsigned char, 256> classes{};
    classes[' '] = classes['\t'] = blankclass;
    classes['\r'] = classes['\n'] = breakclass;
    return classes;
}();

// The position past the groups of four blanks from position on.
size_t pastblankquads(size_t position, std::string_view text) {
    constexpr uint32_t fourblanks = 0x20202020;
    while (text.size() - position >= sizeof fourblanks) {
        uint32_t four;
        std::memcpy(&four, text.data() + position, sizeof four);
        if (four != fourblanks) break;
        position += sizeof four;
    }
    return position;
}

}  // namespace

void scanwhitespace(statementstate& statement, size_t& position, std::string_view text) {
    // The byte at the position is white space: the loop starts after it.
    unsigned char seen = whitespaceclasses[static_cast<unsigned char>(text[position])];
    size_t end = position + 1;
    // After a line break, the indentation is passed four blanks at a time: seen only has to tell
    // whether a line break is among the bytes, and it is.
    if (seen == breakclass) end = pastblankquads(end, text);
    for (; end < text.size(); ++end) {
        const unsigned char whiteclass = whitespaceclasses[static_cast<unsigned char>(text[end])];
        if (whiteclass == notwhite) break;
        seen |= whiteclass;
    }
    position = end;
    if ((seen & breakclass) != 0 && statement.statementended) {
        statement.statementended = false;
        statement.atstatementstart = true;
    }
    statement.afterblank = true;
}

atoken scanhash(statementstate& statement, size_t& position) {
    ++position;
    statement.atstatementstart = false;
    statement.afterblank = false;
    return {kinddirective, "#"};
}

atoken readdirective(preprocessstate& state, tokenoutput& output, size_t& position, std::string_view text) {
    ++position;
    bool atstart = state.statement.atstatementstart;
    processdirective(state, -1, true, output, position, text);
    afterdirective(state.statement, atstart, position, text);
    return {kinddirective, {}};
}

tokenlist tokenizeline(errorreporter errors, bool dropblanks, size_t& position, std::string_view text) {
    // Most directive lines are a few tokens: room for them at once spares the list its growth steps.
    constexpr size_t fewtokens = 8;
    tokenlist list;
    list.reserve(fewtokens);
    auto add = [&](int32_t kind, size_t start) {
        if (!(dropblanks && (kind == kindwhitespace || kind == kindlinecomment || kind == kindblockcomment)))
            list.push_back({kind, slice(text, start, position)});
    };
    while (position < text.size()) {
        size_t start = position;
        char c = text[position];
        if (skiplinebreak(position, text)) break;
        if (isblank(c)) {
            while (position < text.size() && isblank(text[position])) ++position;
            add(kindwhitespace, start);
        } else if (at(position, text, "--")) {
            // A comment ends the directive line together with its line break.
            scanlinecomment(position, text);
            add(kindlinecomment, start);
            break;
        } else if (c == '-' && position + 1 < text.size() && isbreak(text[position + 1])) {
            // Line continuation: the "-" is dropped, its line break is white space.
            ++position;
            start = position;
            skiplinebreak(position, text);
            add(kindwhitespace, start);
        } else if (c == '#') {
            size_t count = 1;
            while (count < 3 && position + count < text.size() && text[position + count] == '#') ++count;
            position += count;
            add(count == 1 ? kindhash : count == 2 ? kindhashhash : kindhashhashhash, start);
        } else if (isdigit(c)) {
            bool hexadecimal = at(position, text, "0x");
            if (hexadecimal) {
                position += 2;
                while (position < text.size() && ishexdigit(text[position])) ++position;
            } else {
                while (position < text.size() && isdigit(text[position])) ++position;
            }
            if (at(position, text, "ULL")) position += 3;
            else if (at(position, text, "UL") || at(position, text, "LL")) position += 2;
            else if (at(position, text, "L") || at(position, text, "U")) position += 1;
            add(hexadecimal ? kindhexadecimal : kinddecimal, start);
        } else {
            add(scancommon(errors, position, text), start);
        }
    }
    if (!list.empty()) {
        std::string_view& last = list.back().text;
        while (!last.empty() && (isblank(last.back()) || isbreak(last.back()))) last.remove_suffix(1);
    }
    list.push_back({kindendofline, {}});
    return list;
}

atoken peektoken(statementstate& statement, const casemap& lowercase, errorreporter errors, size_t& position,
                 std::string_view text) {
    for (;;) {
        size_t start = position;
        atoken token = nextplaintoken(statement, lowercase, errors, position, text);
        if (!isinsignificant(token)) {
            position = start;
            return token;
        }
    }
}

atoken peektokenat(size_t& index, std::span<const atoken> tokens) {
    while (index < tokens.size() && isinsignificant(tokens[index])) ++index;
    if (index >= tokens.size()) return {kindend, {}};
    return tokens[index];
}
