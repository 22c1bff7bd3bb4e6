// The strict comparison: its own lexer of the two texts and the token-by-token check.
#include "strictcompare.h"

#include <algorithm>

namespace {

bool isblank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool isbreak(char c) { return c == '\r' || c == '\n'; }
bool isdigit(char c) { return c >= '0' && c <= '9'; }
bool isletter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool isnamechar(char c) { return isletter(c) || isdigit(c) || c == '_' || c == '$' || c == '#'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lower(c);
    return result;
}

// The SQL*Plus commands besides REM and PROMPT (and DOC, whose text runs to a "#" line), in
// their short and full forms.
bool iscommandword(std::string_view word) {
    static const std::string_view words[] = {
        "a",       "acc",        "accept",   "append", "archive",  "attr",     "attribute", "bre",    "break",
        "bti",     "btitle",     "c",        "change", "cl",       "clear",    "col",       "column", "comp",
        "compute", "conn",       "connect",  "copy",   "def",      "define",   "del",       "desc",   "describe",
        "disc",    "disconnect", "ed",       "edit",   "exec",     "execute",  "exit",      "get",    "help",
        "ho",      "host",       "i",        "input",  "l",        "list",     "newpage",   "passw",  "password",
        "pau",     "pause",      "pri",      "print",  "quit",     "r",        "recover",   "repf",   "repfooter",
        "reph",    "repheader",  "run",      "sav",    "save",     "set",      "sho",       "show",   "shutdown",
        "spo",     "spool",      "sta",      "start",  "startup",  "store",    "tim",       "timing", "tti",
        "ttitle",  "undef",      "undefine", "var",    "variable", "whenever", "xquery",
    };
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The words between CREATE and the kind of object it makes.
bool iscreateoption(std::string_view word) {
    for (std::string_view option : {"or", "replace", "editionable", "noneditionable", "editioning", "force", "noforce",
                                    "and", "resolve", "compile", "public"})
        if (word == option) return true;
    return false;
}

// The objects whose CREATE begins a PL/SQL unit: only a "/" line ends it.
bool isunitkind(std::string_view word) {
    for (std::string_view kind : {"function", "procedure", "package", "trigger", "type", "library", "java"})
        if (word == kind) return true;
    return false;
}

// The units the wrap utility encodes: CREATE ... kind [BODY] name WRAPPED and the encoding.
bool iswrappablekind(std::string_view word) {
    for (std::string_view kind : {"function", "procedure", "package", "type", "library"})
        if (word == kind) return true;
    return false;
}

// Where SQL*Plus stands: no statement open; after CREATE, before the kind of object; inside a
// SQL statement (a ";" or a "/" line ends it); inside a PL/SQL unit (a "/" line ends it); after
// CREATE ... JAVA or MLE, and after CREATE ... JAVA SOURCE or MLE MODULE, before the AS or IS of
// its Java or JavaScript text; after the kind of a unit that may be wrapped (PACKAGE, TYPE:
// BODY may follow), inside an IF NOT EXISTS after it, at a part of its name, and after a part
// of its name, where WRAPPED would begin its encoded text.
enum class sqlplusstate {
    idle,
    create,
    sql,
    plsql,
    java,
    mle,
    foreignsource,
    unitkind,
    existsclause,
    unitname,
    afterunitname
};

bool sameletters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

class lexer {
public:
    explicit lexer(std::string_view text) : text(text), holdsbrace(text.find('{') != std::string_view::npos) {}

    std::vector<stricttoken> run() {
        if (text.starts_with("\xEF\xBB\xBF")) at = 3;  // a byte-order mark is not the first word's
        while (at < text.size()) step();
        return tokens;
    }

private:
    char byte(size_t i) const { return i < text.size() ? text[i] : '\0'; }

    void add(stricttoken::kindcode kind, size_t start, int32_t startline) {
        tokens.push_back({kind, text.substr(start, at - start), startline, false});
    }

    // The lower-case text of the n-th word or quote before the last token, comments passed.
    std::string before(size_t n) const {
        for (size_t i = tokens.size() - 1; i-- > 0;) {
            const stricttoken& t = tokens[i];
            if (t.kind == stricttoken::verbatim && (t.text.starts_with("--") || t.text.starts_with("/*"))) continue;
            if (--n == 0) return lowered(t.text);
        }
        return {};
    }

    // The token from start up to at follows an array step and its fields (items[0]."Line".no):
    // a field name.
    bool fieldstep(size_t start) {
        if (start < 2 || text[start - 1] != '.' || (text[start - 2] != ']' && start - 1 != fieldend)) return false;
        fieldend = at;
        return true;
    }

    // Whether the case of the name just added, from start, counts: a password after IDENTIFIED
    // BY (VALUES and the hash aside) or after REPLACE or SET behind one; a field after an array step
    // and its fields; a word after a "@" that follows a blank (a GraphQL directive; emp@remote
    // names a database link); in a text that holds a "{", a word before a ":" and a blank.
    bool casecounts(size_t start) {
        const std::string word = lowered(tokens.back().text);
        if ((before(1) == "by" && before(2) == "identified" && word != "values") ||
            ((before(1) == "replace" || before(1) == "set") && before(3) == "by" && before(4) == "identified"))
            return true;
        if (fieldstep(start)) return true;
        const char last = start > 0 ? text[start - 1] : '\0';
        if (last == '@' && (start < 2 || isblank(text[start - 2]) || isbreak(text[start - 2]))) return true;
        if (!holdsbrace) return false;
        size_t colon = at;
        while (colon < text.size() && (isblank(text[colon]) || isbreak(text[colon]))) ++colon;
        return byte(colon) == ':' && (isblank(byte(colon + 1)) || isbreak(byte(colon + 1)));
    }

    // Only blanks follow on the line.
    bool restofblank(size_t from) const {
        while (from < text.size() && isblank(text[from])) ++from;
        return from >= text.size() || isbreak(text[from]);
    }

    // SET SQLBL[ANKLINES] ON or OFF, SET SQLT[ERMINATOR] with a character, ON or OFF, in a
    // command line.
    void notesettings(std::string_view commandline) {
        std::vector<std::string> words;
        for (size_t i = 0; i < commandline.size();) {
            while (i < commandline.size() && isblank(commandline[i])) ++i;
            size_t end = i;
            while (end < commandline.size() && !isblank(commandline[end])) ++end;
            if (end > i) words.push_back(lowered(commandline.substr(i, end - i)));
            i = end;
        }
        if (words.empty() || words[0] != "set") return;
        for (size_t i = 1; i + 1 < words.size(); ++i) {
            if (words[i].size() >= 5 && std::string_view("sqlblanklines").starts_with(words[i]))
                sqlblanklines = words[i + 1] == "on";
            if (words[i].size() >= 4 && std::string_view("sqlterminator").starts_with(words[i]))
                terminator = words[i + 1].size() == 1 ? words[i + 1] : ";";
        }
    }

    // The statement state after the token just added.
    void follow() {
        const stricttoken& t = tokens.back();
        if (t.kind == stricttoken::verbatim && (t.text.starts_with("--") || t.text.starts_with("/*"))) return;
        const std::string word = t.kind == stricttoken::word ? lowered(t.text) : std::string();
        switch (state) {
        case sqlplusstate::idle:
            if (word == ";") break;
            state = word == "create"                       ? sqlplusstate::create
                    : word == "declare" || word == "begin" ? sqlplusstate::plsql
                                                           : sqlplusstate::sql;
            break;
        case sqlplusstate::create:
            if (word == ";") state = sqlplusstate::idle;
            else if (word == "mle") state = sqlplusstate::mle;
            else if (iswrappablekind(word)) {
                state = sqlplusstate::unitkind;
                nameparts = 0;
            }
            else if (isunitkind(word)) state = word == "java" ? sqlplusstate::java : sqlplusstate::plsql;
            else if (!iscreateoption(word)) state = sqlplusstate::sql;
            break;
        case sqlplusstate::unitkind:
            if (word == "body" && (lastwords[1] == "package" || lastwords[1] == "type")) {
                state = sqlplusstate::unitname;
                break;
            }
            [[fallthrough]];
        case sqlplusstate::unitname:
            if (word == "if" && nameparts == 0) {
                state = sqlplusstate::existsclause;
                break;
            }
            // A name, or a quoted name; the schema is one more part before a ".".
            state = isletter(t.text[0]) || t.text[0] == '"' ? sqlplusstate::afterunitname : sqlplusstate::plsql;
            ++nameparts;
            break;
        case sqlplusstate::existsclause:
            if (word == "exists") state = sqlplusstate::unitname;
            else if (word != "not") state = sqlplusstate::plsql;
            break;
        case sqlplusstate::afterunitname:
            if (word == "." && nameparts == 1) state = sqlplusstate::unitname;
            else if (word == "wrapped") foreigntext();
            else state = sqlplusstate::plsql;
            break;
        case sqlplusstate::sql:
            if (word == ";" || (word == terminator && restofblank(at))) state = sqlplusstate::idle;
            break;
        case sqlplusstate::java: state = word == "source" ? sqlplusstate::foreignsource : sqlplusstate::plsql; break;
        case sqlplusstate::mle: state = word == "module" ? sqlplusstate::foreignsource : sqlplusstate::sql; break;
        case sqlplusstate::foreignsource:
            if (word == "as" || word == "is") foreigntext();
            else if (word == "using") state = sqlplusstate::plsql;
            break;
        case sqlplusstate::plsql:
            // AS MLE LANGUAGE name with code between delimiters of its own ({{ ... }}) up to the
            // "/" line; code in a quote is a literal.
            if (word == "language" && lastwords[1] == "mle" && (lastwords[0] == "as" || lastwords[0] == "is") &&
                !quotedinlinecode())
                foreigntext();
            break;
        }
        if (!word.empty()) {
            lastwords[0] = std::move(lastwords[1]);
            lastwords[1] = word;
        }
    }

    // After MLE LANGUAGE: the language, ENV env and PURE if given, then a quote.
    bool quotedinlinecode() const {
        size_t i = at;
        auto skipword = [&] {
            while (i < text.size() && (isblank(text[i]) || isbreak(text[i]))) ++i;
            const size_t start = i;
            while (i < text.size() && isnamechar(text[i])) ++i;
            return lowered(text.substr(start, i - start));
        };
        skipword();
        size_t before = i;
        std::string word = skipword();
        if (word == "env") {
            skipword();
            before = i;
            word = skipword();
        }
        if (word != "pure") i = before;
        while (i < text.size() && (isblank(text[i]) || isbreak(text[i]))) ++i;
        if (lower(byte(i)) == 'n' && (byte(i + 1) == '\'' || lower(byte(i + 1)) == 'q')) ++i;
        if (lower(byte(i)) == 'q' && byte(i + 1) == '\'') ++i;
        return byte(i) == '\'' || byte(i) == ';';
    }

    // The Java or JavaScript text after AS or IS, or the encoded text after WRAPPED, up to the
    // line of a "/" alone: no PL/SQL, so one verbatim token, the white space around it aside.
    void foreigntext() {
        state = sqlplusstate::plsql;
        size_t end = lineend(at);
        while (end < text.size()) {
            size_t next = end + (text[end] == '\r' && byte(end + 1) == '\n' ? 2 : 1);
            size_t slash = next;
            while (slash < text.size() && isblank(text[slash])) ++slash;
            if (byte(slash) == '/' && restofblank(slash + 1)) break;
            end = lineend(next);
        }
        size_t start = at;
        while (start < end && (isblank(text[start]) || isbreak(text[start]))) ++start;
        while (end > start && (isblank(text[end - 1]) || isbreak(text[end - 1]))) --end;
        if (start == end) return;
        advanceto(start);
        const int32_t startline = line;
        advanceto(end);
        add(stricttoken::verbatim, start, startline);
    }

    // Moves over the bytes up to end, counting the line breaks among them.
    void advanceto(size_t end) {
        for (; at < end; ++at)
            if (text[at] == '\n' || (text[at] == '\r' && byte(at + 1) != '\n')) ++line;
    }

    size_t lineend(size_t from) const {
        while (from < text.size() && !isbreak(text[from])) ++from;
        return from;
    }

    // REM, REMARK, PROMPT and their short forms, as a line's first word.
    bool atscriptword() const {
        size_t end = at;
        while (end < text.size() && isletter(text[end])) ++end;
        if (end < text.size() && !isblank(text[end]) && !isbreak(text[end])) return false;
        std::string word;
        for (size_t i = at; i < end; ++i) word += lower(text[i]);
        for (const char* form : {"rem", "rema", "remar", "remark", "pro", "prom", "promp", "prompt"})
            if (word == form) return true;
        return false;
    }

    // A SQL*Plus command where no statement is open: "@", "@@", a host command ("!", "$") or
    // a command word.
    bool atcommandword() const {
        if (state != sqlplusstate::idle) return false;
        if (text[at] == '@' || text[at] == '!' || (text[at] == '$' && !isletter(byte(at + 1)))) return true;
        size_t end = at;
        while (end < text.size() && isletter(text[end])) ++end;
        if (end < text.size() && isnamechar(text[end])) return false;
        return iscommandword(lowered(text.substr(at, end - at)));
    }

    // DOC or DOCUMENT as a line's first word where no statement is open.
    bool atdocword() const {
        if (state != sqlplusstate::idle) return false;
        size_t end = at;
        while (end < text.size() && isletter(text[end])) ++end;
        if (end < text.size() && !isblank(text[end]) && !isbreak(text[end])) return false;
        const std::string word = lowered(text.substr(at, end - at));
        return word == "doc" || word == "document";
    }

    // The DOC line and the lines of its text, up to and with the line that begins with "#":
    // each comes back as it was, but for its indentation.
    void doclines() {
        for (bool first = true;; first = false) {
            size_t end = lineend(at);
            size_t start = at;
            int32_t startline = line;
            at = end;
            if (end > start) add(stricttoken::scriptline, start, startline);
            if ((!first && byte(start) == '#') || end >= text.size()) return;
            advanceto(end + (text[end] == '\r' && byte(end + 1) == '\n' ? 2 : 1));
            while (at < text.size() && isblank(text[at])) ++at;
        }
    }

    // An XQUERY and the lines of its query up to a "/" or "." line alone, each without its
    // indentation.
    void xquerylines() {
        for (;;) {
            size_t end = lineend(at);
            size_t start = at;
            int32_t startline = line;
            at = end;
            if (end > start) add(stricttoken::commandline, start, startline);
            if (end >= text.size()) return;
            size_t next = end + (text[end] == '\r' && byte(end + 1) == '\n' ? 2 : 1);
            size_t word = next;
            while (word < text.size() && isblank(text[word])) ++word;
            if ((byte(word) == '/' || byte(word) == '.') && restofblank(word + 1)) return;
            advanceto(next);
            while (at < text.size() && isblank(text[at])) ++at;
        }
    }

    // The command line, and each line that a "-" at the end of the one before continues,
    // without its indentation.
    void scriptlines(stricttoken::kindcode kind) {
        for (;;) {
            size_t end = lineend(at);
            size_t start = at;
            int32_t startline = line;
            at = end;
            add(kind, start, startline);
            std::string_view content = text.substr(start, end - start);
            size_t last = content.find_last_not_of(" \t");
            if (last == std::string_view::npos || content[last] != '-' || end >= text.size()) return;
            advanceto(end + (text[end] == '\r' && byte(end + 1) == '\n' ? 2 : 1));
            while (at < text.size() && isblank(text[at])) ++at;
        }
    }

    size_t quotedend(size_t from, char quote) const {
        for (size_t i = from + 1; i < text.size(); ++i) {
            if (text[i] != quote) continue;
            if (quote == '\'' && byte(i + 1) == '\'') {
                ++i;
                continue;
            }
            return i + 1;
        }
        return text.size();
    }

    size_t qquoteend(size_t delimiter) const {
        char open = byte(delimiter);
        char close = open == '[' ? ']' : open == '(' ? ')' : open == '{' ? '}' : open == '<' ? '>' : open;
        for (size_t i = delimiter + 1; i + 1 < text.size(); ++i)
            if (text[i] == close && text[i + 1] == '\'') return i + 2;
        return text.size();
    }

    size_t numberend(size_t i) const {
        while (isdigit(byte(i))) ++i;
        if (byte(i) == '.' && byte(i + 1) != '.') {
            ++i;
            while (isdigit(byte(i))) ++i;
        }
        if (lower(byte(i)) == 'e') {
            size_t digits = i + 1 + (byte(i + 1) == '+' || byte(i + 1) == '-' ? 1 : 0);
            if (isdigit(byte(digits))) {
                i = digits;
                while (isdigit(byte(i))) ++i;
            }
        }
        if ((lower(byte(i)) == 'f' || lower(byte(i)) == 'd') && !isnamechar(byte(i + 1))) ++i;
        return i;
    }

    // The edge pattern arrows of a graph query are tokens as well: -[, ]- and ->.
    size_t operatorend(size_t i) const {
        static const char* const pairs[] = {
            ":=", "=>", "||", "<=", ">=", "<>", "!=", "~=", "^=", "..", "**", "<<", ">>", "->", "-[", "]-"};
        for (const char* pair : pairs)
            if (byte(i) == pair[0] && byte(i + 1) == pair[1]) return i + 2;
        return i + 1;
    }

    void step() {
        const char c = text[at];
        if (isblank(c)) {
            ++at;
            return;
        }
        if (isbreak(c)) {
            // An empty line ends a SQL statement, unless SQLBLANKLINES is on.
            if (atlinestart && !sqlblanklines && (state == sqlplusstate::sql || state == sqlplusstate::create)) {
                add(stricttoken::endline, at, line);
                state = sqlplusstate::idle;
            }
            advanceto(at + (c == '\r' && byte(at + 1) == '\n' ? 2 : 1));
            atlinestart = true;
            return;
        }
        const bool linestart = atlinestart;
        atlinestart = false;
        const size_t start = at;
        const int32_t startline = line;
        // "/" runs what SQL*Plus holds, "." ends it without running it.
        if (linestart && (c == '/' || c == '.') && restofblank(at + 1)) {
            ++at;
            add(stricttoken::endline, start, startline);
            state = sqlplusstate::idle;
            return;
        }
        if (linestart && atscriptword()) {
            scriptlines(stricttoken::scriptline);
            return;
        }
        if (linestart && atdocword()) {
            doclines();
            return;
        }
        if (linestart && atcommandword()) {
            if (lowered(text.substr(at, 6)) == "xquery" && !isnamechar(byte(at + 6))) {
                xquerylines();
                return;
            }
            scriptlines(stricttoken::commandline);
            notesettings(text.substr(start, lineend(start) - start));
            return;
        }
        const char next = byte(at + 1);
        size_t quoteprefix = (c == 'n' || c == 'N') && (next == 'q' || next == 'Q') ? 1 : 0;
        if (c == '-' && next == '-') {
            at = lineend(at);
        } else if (c == '/' && next == '*') {
            size_t close = text.find("*/", at + 2);
            advanceto(close == std::string_view::npos ? text.size() : close + 2);
        } else if (c == '"') {
            advanceto(quotedend(at, '"'));
            fieldstep(start);
        } else if ((lower(byte(at + quoteprefix)) == 'q') && byte(at + quoteprefix + 1) == '\'' &&
                   at + quoteprefix + 2 < text.size()) {
            advanceto(qquoteend(at + quoteprefix + 2));
        } else if (c == '\'' || ((c == 'n' || c == 'N') && next == '\'')) {
            advanceto(quotedend(c == '\'' ? at : at + 1, '\''));
        } else {
            if (isdigit(c) || (c == '.' && isdigit(next))) {
                at = numberend(at);
            } else if (isletter(c) || c == '$') {
                while (at < text.size() && isnamechar(text[at])) ++at;
                add(stricttoken::word, start, startline);
                tokens.back().exact = isletter(c) && casecounts(start);
                follow();
                return;
            } else if ((c == '&' || c == ':') && (isnamechar(next) || (c == '&' && next == '&'))) {
                at += c == '&' && next == '&' ? 2 : 1;
                while (at < text.size() && isnamechar(text[at])) ++at;
            } else {
                at = operatorend(at);
            }
            add(stricttoken::word, start, startline);
            follow();
            return;
        }
        add(stricttoken::verbatim, start, startline);
        follow();
    }

    std::string_view text;
    size_t at = 0;
    int32_t line = 1;
    bool atlinestart = true;
    const bool holdsbrace;  // the text holds a "{": a word before ": " may be a key
    size_t fieldend = std::string_view::npos;  // where the last field after an array step ends
    bool sqlblanklines = false;
    std::string terminator = ";";
    sqlplusstate state = sqlplusstate::idle;
    std::string lastwords[2];  // the last two words, lower case
    int32_t nameparts = 0;     // the parts of a unit's name read so far
    std::vector<stricttoken> tokens;
};

// A national literal's N may change its case: brelm reads it as a name before the literal.
bool sameverbatim(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (!a.empty() && (a[0] == 'n' || a[0] == 'N') && a.size() > 1 && a[1] == '\'')
        return lower(a[0]) == lower(b[0]) && a.substr(1) == b.substr(1);
    return a == b;
}

bool sametoken(const stricttoken& a, const stricttoken& b) {
    if (a.kind != b.kind) return false;
    // A command line is SQL*Plus's, which brelm leaves as it is: its passwords (CONNECT u/Pw,
    // SET ROLE r IDENTIFIED BY Pw) keep their case with it.
    if (a.kind == stricttoken::commandline || (a.kind == stricttoken::word && a.exact)) return a.text == b.text;
    if (a.kind == stricttoken::word) return sameletters(a.text, b.text);
    return sameverbatim(a.text, b.text);
}

std::string excerpt(std::string_view text) {
    std::string cut(text.substr(0, 80));
    return "\"" + cut + (text.size() > 80 ? "...\"" : "\"");
}

}  // namespace

std::vector<stricttoken> stricttokens(std::string_view text) { return lexer(text).run(); }

strictresult strictcompare(std::string_view original, std::string_view formatted) {
    const std::vector<stricttoken> before = stricttokens(original), after = stricttokens(formatted);
    strictresult result;
    const size_t common = std::min(before.size(), after.size());
    for (size_t i = 0; i < common; ++i, ++result.tokens) {
        if (sametoken(before[i], after[i])) continue;
        result.difference = "token " + std::to_string(i + 1) + " (input line " + std::to_string(before[i].line) +
                            ", output line " + std::to_string(after[i].line) + "): " + excerpt(before[i].text) +
                            " became " + excerpt(after[i].text);
        return result;
    }
    if (before.size() != after.size()) {
        const bool shorter = after.size() < before.size();
        const stricttoken& extra = shorter ? before[common] : after[common];
        result.difference = std::string(shorter ? "the output ends before " : "the output adds ") +
                            excerpt(extra.text) + " (line " + std::to_string(extra.line) + ")";
        return result;
    }
    result.same = true;
    return result;
}

namespace {

std::string_view withouttrailingblanks(std::string_view text) {
    while (!text.empty() && isblank(text.back())) text.remove_suffix(1);
    return text;
}

// What SQL*Plus reads of a text: its REM/PROMPT and command lines, and how many lines end in
// a continuation "-" (outside literals and comments: the last token of its line).
struct sqlplusview {
    std::vector<stricttoken> lines;
    int64_t hyphens = 0;
};

sqlplusview sqlplusviewof(std::string_view text) {
    const std::vector<stricttoken> tokens = stricttokens(text);
    sqlplusview view;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const stricttoken& t = tokens[i];
        const bool last = i + 1 == tokens.size() || tokens[i + 1].line > t.line;
        if (t.kind == stricttoken::scriptline || t.kind == stricttoken::commandline || t.kind == stricttoken::endline) {
            view.lines.push_back(t);
            if (withouttrailingblanks(t.text).ends_with('-')) ++view.hyphens;
        } else if (t.kind == stricttoken::word && t.text == "-" && last) {
            ++view.hyphens;
        }
    }
    return view;
}

}  // namespace

sqlplusresult sqlpluscompare(std::string_view original, std::string_view formatted) {
    const sqlplusview before = sqlplusviewof(original), after = sqlplusviewof(formatted);
    sqlplusresult result;
    result.hyphens = before.hyphens;
    const size_t common = std::min(before.lines.size(), after.lines.size());
    for (size_t i = 0; i < common; ++i, ++result.lines) {
        const stricttoken &a = before.lines[i], &b = after.lines[i];
        if (sameletters(withouttrailingblanks(a.text), withouttrailingblanks(b.text))) continue;
        result.difference = "SQL*Plus line " + std::to_string(i + 1) + " (input line " + std::to_string(a.line) +
                            ", output line " + std::to_string(b.line) + "): " + excerpt(a.text) + " became " +
                            excerpt(b.text);
        return result;
    }
    if (before.lines.size() != after.lines.size()) {
        const bool lost = after.lines.size() < before.lines.size();
        const stricttoken& extra = lost ? before.lines[common] : after.lines[common];
        result.difference =
            std::string(lost ? "the output has no SQL*Plus line for " : "the output adds the SQL*Plus line ") +
            excerpt(extra.text) + " (line " + std::to_string(extra.line) + ")";
        return result;
    }
    if (before.hyphens != after.hyphens) {
        result.difference = std::to_string(before.hyphens) + " lines of the input end in a continuation \"-\", " +
                            std::to_string(after.hyphens) + " of the output";
        return result;
    }
    result.same = true;
    return result;
}
