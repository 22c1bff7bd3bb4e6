// The processing driver: lexer loop, macro expansion, __line__ and __file__, and the statement
// state over object-like expansions.
#include "cppdriver.h"

#include <iterator>
#include <span>

#include "charsettables.h"
#include "cpperrors.h"
#include "cpplexer.h"
#include "cppmacros.h"
#include "cppstate.h"

namespace {

// A "/" in an expansion closes the block when only white space and block comments stand
// between it and the start of its line.
bool standsalone(const tokenoutput& output, size_t index) {
    const std::span<const atoken> recent = output.recent();
    while (index > 0) {
        const atoken& token = recent[--index];
        if (token.kind == kindwhitespace && holdslinebreak(token.text)) return true;
        if (token.kind != kindwhitespace && token.kind != kindblockcomment) return false;
    }
    return output.joinedendsatlinestart();
}

// Moves the statement state over the tokens that an object-like expansion appended from first.
void walkstatementstate(statementstate& statement, const casemap& lowercase, const tokenoutput& output, size_t first) {
    std::span<const atoken> expansion = output.recent().subspan(first);
    size_t index = 0;
    while (index < expansion.size()) {
        const atoken& token = expansion[index];
        if (token.text == "/" && statement.inplsqlblock) {
            if (standsalone(output, first + index)) {
                statement.inplsqlblock = false;
                statement.statementended = true;
            }
        } else if (token.text == ";" && !statement.inplsqlblock) {
            statement.statementended = true;
        } else if (statement.statementended && holdslinebreak(token.text)) {
            statement.atstatementstart = true;
            statement.statementended = false;
        } else if (statement.atstatementstart && token.kind == kindidentifier) {
            classifystatementwordinlist(statement, lowercase, index, expansion);
            continue;
        } else if (statement.atstatementstart && token.kind != kindwhitespace && token.kind != kindblockcomment) {
            statement.atstatementstart = false;
        }
        ++index;
    }
}

// Whether the two bytes read as one token: "--", "/*", "*/", "!=", "**", "..", ":=", "<=", "<<",
// "<>", "=>", ">=", ">>", "^=", "||" or "~=".
bool formspair(char last, char first) {
    switch (last) {
    case '-': return first == '-';
    case '/': return first == '*';
    case '*': return first == '/' || first == '*';
    case '!':
    case ':':
    case '^':
    case '~': return first == '=';
    case '.': return first == '.';
    case '<': return first == '=' || first == '<' || first == '>';
    case '=': return first == '>';
    case '>': return first == '=' || first == '>';
    case '|': return first == '|';
    default: return false;
    }
}

// Whether two tokens that did not stand side by side would read as others once joined: a
// comment, one string or quoted name, a longer operator, a longer name, or a q-quote.
bool wouldfuse(const atoken& left, const atoken& right) {
    if (left.text.data() + left.text.size() == right.text.data()) return false;
    const char last = left.text.back();
    const char first = right.text.front();
    if (left.kind == kindidentifier &&
        (identifierpart[static_cast<unsigned char>(first)] || first == '\'' || first == '"'))
        return true;
    if ((last == '\'' || last == '"') && first == last) return true;
    return formspair(last, first);
}

// A blank goes before the token when the text before it did not stand right before it and
// joined would read as another token with it: "b -" and an expansion "-1" as a comment, "'a'"
// and "'b'" (of an expansion, __line__, or the next line after a directive) as one literal.
void separatefromlast(tokenoutput& output, int32_t kind, std::string_view text) {
    atoken previous = output.last();
    if (!previous.text.empty() && wouldfuse(previous, {kind, text})) output.push_back({kindwhitespace, " "});
}

// Appends the token, with a blank first where it would fuse with the last one. Most tokens
// stood right after the last one in their text: they need no test, and go on its run. Its
// parts come by value, as tokenoutput::push_back takes them.
inline void appendapart(tokenoutput& output, int32_t kind, std::string_view text, bool noexpand = false) {
    if (output.adjoins(text)) [[likely]] {
        output.pushadjoining(kind, text, noexpand);
        return;
    }
    if (!text.empty()) separatefromlast(output, kind, text);
    output.push_back(kind, text, noexpand);
}

void appendapart(tokenoutput& output, const atoken& token) {
    appendapart(output, token.kind, token.text, token.noexpand);
}

void appendexpansion(tokenoutput& output, std::span<const atoken> expansion) {
    for (const atoken& token : expansion) appendapart(output, token);
}

void appendexpansiontail(preprocessstate& state, tokenoutput& output, size_t position, std::string_view text) {
    output.push_back({kindwhitespace, "\n"});
    if (state.switches.ld) output.push_back(linetokenat(state, position, text));
}

// A function-like macro: expanded when a "(" follows, possibly after blanks and comments;
// otherwise nothing is consumed and false is returned.
bool expandfunctionlike(preprocessstate& state, const macro& definition, tokenoutput& output, size_t& position,
                        std::string_view text) {
    size_t look = position;
    statementstate saved = state.statement;
    if (peektoken(state.statement, state.lowercase, errorreporter(state), look, text).text != "(") {
        state.statement = saved;
        return false;
    }
    position = look + 1;
    argumentlist arguments = scanarguments(state.statement, state.lowercase, errorreporter(state), position, text);
    tokenlist expansion = expandmacro(state, definition, std::move(arguments), {text, position});
    appendexpansion(output, expansion);
    appendexpansiontail(state, output, position, text);
    return true;
}

void expandobjectlike(preprocessstate& state, const macro& definition, tokenoutput& output, size_t position,
                      std::string_view text) {
    tokenlist expansion = expandmacro(state, definition, {}, {text, position});
    size_t first = output.recent().size();
    appendexpansion(output, expansion);
    walkstatementstate(state.statement, state.lowercase, output, first);
    appendexpansiontail(state, output, position, text);
}

bool isbuiltinname(const casemap& lowercase, std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lowercase[static_cast<unsigned char>(word[i])] != static_cast<unsigned char>(name[i])) return false;
    return true;
}

// word: an identifier that may be a built-in name or a macro.
void processname(preprocessstate& state, std::string_view word, tokenoutput& output, size_t& position,
                 std::string_view text) {
    static_assert(std::size(builtinnames) == 2 && builtinnames[0] == "__line__" && builtinnames[1] == "__file__");
    if (isbuiltinname(state.lowercase, word, "__line__")) {
        ++state.cache.uncacheableevents;
        std::string quoted(1, '\'');
        quoted += std::to_string(reportedline(state.lineindexes, state.lines, position, text));
        quoted += '\'';
        appendapart(output, {kindstring, keeptext(state.kepttexts, std::move(quoted))});
        return;
    }
    if (isbuiltinname(state.lowercase, word, "__file__")) {
        ++state.cache.uncacheableevents;
        const std::string& file =
            state.lines.inforce && !state.lines.file.empty() ? state.lines.file : state.sourcefilename;
        appendapart(output, {kindstring, keeptext(state.kepttexts, quotedtext('\'', file))});
        return;
    }
    const macro* definition = state.macros.table.empty() ? nullptr : findmacro(state.macros, state.lowercase, word);
    if (definition) {
        // A macro is no script command, whatever its expansion holds.
        const bool aftercommand = state.statement.aftercommand;
        state.statement.aftercommand = false;
        if (!definition->functionlike) {
            expandobjectlike(state, *definition, output, position, text);
            return;
        }
        if (expandfunctionlike(state, *definition, output, position, text)) return;
        state.statement.aftercommand = aftercommand;
    }
    appendapart(output, {kindidentifier, word});
}

// Most identifiers are neither built-in names nor macros: they go to the output as they are.
// The name filter knows the built-in names too.
inline bool mayexpand(const preprocessstate& state, std::string_view word) {
    return mayname(state.macros, state.lowercase, word);
}

// Besides macro expansions, #line tokens and __file__ repeat names that a #line directive may
// make long: the output as a whole is bounded too, before its tokens are joined.
[[noreturn]] void outputboundpassed(const expansionstate& expansion, errorreporter errors, size_t position,
                                    std::string_view text) {
    raiseerror(errors, "the preprocessed text exceeds " + std::to_string(outputbytebudget(expansion)) + " bytes",
               position, text);
}

inline void checkoutputbound(const expansionstate& expansion, errorreporter errors, const tokenoutput& output,
                             size_t position, std::string_view text) {
    if (output.bytes() > outputbytebudget(expansion)) [[unlikely]]
        outputboundpassed(expansion, errors, position, text);
}

// "#line N \"file\"" and a line break, kept in kept.
atoken linetoken(textstore& kept, int64_t line, const std::string& file) {
    return {kinddirective, keeptext(kept, "#line " + std::to_string(line) + " " + quotedtext('"', file) + "\n")};
}

atoken skiptodirective(statementstate& statement, const casemap& lowercase, errorreporter errors, size_t& position,
                       std::string_view text) {
    for (;;) {
        atoken token = nextplaintoken(statement, lowercase, errors, position, text);
        if (token.kind == kinddirective || token.kind == kindend) return token;
    }
}

}  // namespace

int64_t reportedline(lineindexmap& lineindexes, const linestate& lines, size_t position, std::string_view text) {
    int64_t line = lineofposition(lineindexes, position, text);
    return lines.inforce ? line + lines.offset : line;
}

const std::string& takelinefile(preprocessstate& state) {
    linestate& lines = state.lines;
    if (lines.inforce && !lines.file.empty() && lines.taken.empty()) {
        state.currentfilename = lines.file;
        lines.taken = keeptext(state.kepttexts, lines.file);
    }
    return state.currentfilename;
}

atoken makelinetoken(std::string& currentfilename, textstore& kept, int64_t line, const std::string& file) {
    currentfilename = file;
    return linetoken(kept, line, file);
}

atoken linetokenat(preprocessstate& state, size_t position, std::string_view text) {
    int64_t line = reportedline(state.lineindexes, state.lines, position, text);
    return linetoken(state.kepttexts, line, takelinefile(state));
}

atoken processtext(preprocessstate& state, bool directives, tokenoutput& output, size_t& position,
                   std::string_view text) {
    if (!directives) return skiptodirective(state.statement, state.lowercase, errorreporter(state), position, text);
    // The loop reads at, whose address no call is given: it stays in a register. A macro call,
    // which reads its arguments on, moves it through position.
    size_t at = position;
    for (;;) {
        atoken token = nexttoken(state, true, output, at, text);
        if (token.kind == kindend) {
            position = at;
            return token;
        }
        // The word is passed as its text, so that the token stays in registers.
        if (token.kind == kindidentifier && mayexpand(state, token.text)) {
            position = at;
            processname(state, token.text, output, position, text);
            at = position;
        } else {
            appendapart(output, token.kind, token.text);
        }
        checkoutputbound(state.expansion, errorreporter(state), output, at, text);
        output.joinifmany();
    }
}
