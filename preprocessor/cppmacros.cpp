// Macro definitions and expansion: parameter lists, arguments, substitution, pasting, rescanning.
#include "cppmacros.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "charsettables.h"
#include "cpplexer.h"
#include "cppstate.h"
#include "cpptextscan.h"

namespace {

// One level of expansion; the outermost one starts a fresh token budget.
class expansionlevel {
public:
    // Only a level entered at depth 0 zeroes tokens and bytes, so every nested level charges the
    // budget that the outermost level opened. The call-wide counters are not touched here;
    // startcallexpansionbudget resets those. The depth test runs before the increment, so with
    // maximumexpansiondepth 8 and depth already 8, the ninth level raises the error.
    expansionlevel(expansionstate& expansion, errorreporter errors, const textplace& site) : expansion(expansion) {
        if (expansion.depth >= maximumexpansiondepth) raiseerror(errors, "macro calls are nested too deeply", site);
        if (expansion.depth == 0) {
            expansion.tokens = 0;
            expansion.bytes = 0;
        }
        ++expansion.depth;
    }
    // Undoes the constructor's increment when the scope ends, so depth counts only the levels
    // still open.
    ~expansionlevel() { --expansion.depth; }
    // A copy would decrement depth a second time when it is destroyed, so copying is deleted.
    expansionlevel(const expansionlevel&) = delete;
    expansionlevel& operator=(const expansionlevel&) = delete;

private:
    expansionstate& expansion;
};

// One budget of an expansion and its share of the whole call; unit names what is counted.
void chargebudget(size_t& used, size_t& callused, size_t budget, size_t callbudget, size_t amount, const char* unit,
                  errorreporter errors, const textplace& site) {
    // The per-expansion budget is tested before the call-wide one. With budget 100, used 95 and
    // amount 10, used becomes 105 and the first message names 100 tokens, even if the call-wide
    // total has also run over.
    used += amount;
    if (used > budget) raiseerror(errors, "macro expansion exceeds " + std::to_string(budget) + " " + unit, site);
    callused += amount;
    if (callused > callbudget)
        raiseerror(errors, "macro expansions exceed " + std::to_string(callbudget) + " " + unit + " in all", site);
}

// Tokens are counted twice: against expansiontokenbudget for the current outermost expansion, and
// against callbudget for everything expanded since startcallexpansionbudget.
void chargeexpansion(expansionstate& expansion, errorreporter errors, size_t tokens, const textplace& site) {
    chargebudget(expansion.tokens, expansion.calltokens, expansiontokenbudget, expansion.callbudget, tokens, "tokens",
                 errors, site);
}

// Charged before a text is made, so that a chain that doubles it stops before the memory does.
void chargeexpansionbytes(expansionstate& expansion, errorreporter errors, size_t bytes, const textplace& site) {
    // Bytes use the same two-level scheme as tokens, with their own counters and budgets.
    chargebudget(expansion.bytes, expansion.callbytes, expansionbytebudget, expansion.callbytebudget, bytes, "bytes",
                 errors, site);
}

// Marks a macro as being expanded for the lifetime of the guard.
class expandingguard {
public:
    // expanding can be set through a const reference, so it must be a mutable member. While it is
    // true, expandfrom and expandidentifierat emit the macro's name as a blocked token instead of
    // expanding it again.
    explicit expandingguard(const macro& definition) : definition(definition) { definition.expanding = true; }
    ~expandingguard() { definition.expanding = false; }
    expandingguard(const expandingguard&) = delete;
    expandingguard& operator=(const expandingguard&) = delete;

private:
    const macro& definition;
};

// Splits the tokens of a call into arguments at top-level commas, up to the closing ")".
class argumentsplitter {
public:
    // Takes the next token after the "("; true once the closing ")" has been taken.
    bool take(const atoken& token) {
        // The byte of a one-byte token, tested in place of comparing texts.
        const char single = token.text.size() == 1 ? token.text.front() : '\0';
        // depth starts at 1 for the "(" that the caller already consumed. Nested parentheses and
        // the commas inside them become part of the argument. So f(a,(b,c)) gives the two
        // arguments a and (b,c).
        if (single == '(') {
            ++depth;
        } else if (single == ')') {
            // The closing ")" and the separating commas are never stored in an argument. A call
            // with nothing between the parentheses still yields one argument, which holds only its
            // end marker.
            if (--depth == 0) {
                finishargument();
                return true;
            }
        } else if (single == ',' && depth == 1) {
            finishargument();
            return false;
        }
        // Reserving is keyed on capacity, so it happens once, at the first token of an argument,
        // rather than for every token.
        if (current.capacity() == 0) current.reserve(argumentroom);
        current.push_back(token);
        return false;
    }
    // Moves the finished list out, so it should be called once, after take(token) has returned
    // true.
    argumentlist take() { return std::move(arguments); }

private:
    // Each argument ends in a kindendofline token. appendargument skips that token when it copies
    // the argument into a body.
    void finishargument() {
        current.push_back({kindendofline, {}});
        arguments.push_back(std::move(current));
        current.clear();
    }
    // Most arguments are a few tokens: room for them at once spares the list its growth steps.
    static constexpr size_t argumentroom = 8;
    int depth = 1;
    tokenlist current;
    argumentlist arguments;
};

// Skips spaces, tabs and backslash-newline continuations. A bare line break stops the skip like
// any other byte, so a parameter list cannot run onto the next line without a backslash.
void skipparameterblanks(size_t& position, std::string_view text) {
    while (position < text.size()) {
        char c = text[position];
        if (c == ' ' || c == '\t') ++position;
        else if (c == '\\' && position + 1 < text.size() && text[position + 1] == '\n') position += 2;
        else return;
    }
}

// Raises one error at the end of the text, and another, which shows the offending byte, at any
// byte other than ")".
void readclosingparenthesis(errorreporter errors, size_t& position, std::string_view text) {
    skipparameterblanks(position, text);
    if (position >= text.size()) raiseerror(errors, ") is missing in the macro", position, text);
    if (text[position] != ')')
        raiseerror(errors, std::string(") is missing in the macro,instead there is ") + text[position], position, text);
    ++position;
}

// The macro that an identifier token would expand, or nullptr.
const macro* macroof(const expansionparts& parts, const atoken& token) {
    // These cheap tests come first: non-identifiers, tokens already blocked, and an empty table
    // all skip the hashed lookup.
    if (token.kind != kindidentifier || token.noexpand || parts.macros.table.empty()) return nullptr;
    return findmacro(parts.macros, parts.lowercase, token.text);
}

// The index of the first token that names a macro, or the size of the list: a list without
// one, as most arguments and bodies are, is taken as it is.
size_t firstmacrocall(const expansionparts& parts, std::span<const atoken> tokens);
// Expands the macro calls of the list in place; a list without one is left untouched.
void expandwhole(const expansionparts& parts, tokenlist& tokens, const textplace& site);
// The list expanded, its tokens before first being known to name no macro.
tokenlist expandfrom(const expansionparts& parts, std::span<const atoken> tokens, size_t first, const textplace& site);

// The noexpand mark makes macroof refuse this token for good. A name blocked inside its own
// expansion stays unexpanded in later rescans too, even after the guard ends.
atoken blocked(atoken token) {
    token.noexpand = true;
    return token;
}

// Expands the call of definition at the front of tokens; nullopt when a function-like macro
// has no "(" after its name. used tells how many tokens the call took.
std::optional<tokenlist> expandcall(const expansionparts& parts, const macro& definition,
                                    std::span<const atoken> tokens, size_t& used, const textplace& site,
                                    std::span<const atoken> before) {
    // An object-like macro consumes only its name and takes no arguments.
    if (!definition.functionlike) {
        used = 1;
        return expandmacro(parts, definition, {}, site);
    }
    size_t index = 1;
    // peektokenat skips white space and comments, so "f (x)" is still a call. If the next
    // significant token is not "(", the call yields nullopt and the name is passed through as it
    // is.
    if (peektokenat(index, tokens).text != "(") return std::nullopt;
    ++index;
    argumentlist arguments = scanargumentsinlist(parts.errors, index, tokens, site, before);
    // For the tokens f, " ", "(", x, ")" the peek leaves index at 2, the increment makes it 3, and
    // the scan takes x and ")", so used is 5.
    used = index;
    // The arguments are copies of the call's tokens, and each call nested in an argument copies
    // the rest again while the calls around it hold theirs: charged, so that deeply nested calls
    // around a long text stop before the memory does.
    chargeexpansion(parts.expansion, parts.errors, used, site);
    return expandmacro(parts, definition, std::move(arguments), site);
}

// The bytes of the argument's text; with doubled, each such byte counts twice, as quoting
// doubles it.
size_t argumentbytes(const argumentlist& arguments, size_t index, char doubled = 0) {
    // Counts the argument's text as it is, plus one extra byte for each doubled quote. For the
    // tokens say and "hi" with doubled '"', this gives 3 + 4 + 2 = 9. A missing argument counts 0,
    // and end markers add nothing because their text is empty.
    size_t bytes = 0;
    if (index < arguments.size())
        for (const atoken& token : arguments[index])
            bytes += token.text.size() + (doubled ? std::count(token.text.begin(), token.text.end(), doubled) : 0);
    return bytes;
}

std::string argumenttext(const argumentlist& arguments, size_t index) {
    // When a call passes fewer arguments than the macro has parameters, the missing argument reads
    // as an empty text.
    return index < arguments.size() ? jointokens(arguments[index]) : std::string();
}

void appendargument(tokenlist& out, const argumentlist& arguments, size_t index) {
    if (index >= arguments.size()) return;
    for (const atoken& token : arguments[index])
        if (token.kind != kindendofline) out.push_back(token);
}

// Appends right to left, the text of a token of kind leftkind, as ## joins them: two quoted
// names or two string literals become one, the body of a q-quote goes inside the left one's
// delimiters, anything else stands side by side.
void pasteonto(std::string& left, int32_t leftkind, const atoken& right) {
    // The text keeps leftkind, since only out[building].text is replaced.
    std::string_view r = right.text;
    bool bothquoted = leftkind == right.kind && (leftkind == kindquotedname || leftkind == kindstring);
    // Joins two texts by dropping left's closing quote and right's opening quote: 'ab' and 'cd'
    // become 'abcd'. If either text is empty, the two are simply appended.
    if (bothquoted && !left.empty() && !r.empty()) {
        left.pop_back();
        left += r.substr(1);
    } else if (leftkind == kindqquote && right.kind == kindqquote && left.size() >= qquoteopenerlength(left) + 3 &&
               r.size() >= qquoteopenerlength(r) + 3) {
        // Each side must hold at least its opener, a delimiter, a closer and the final quote,
        // which is why the tests add 3. Left keeps its own delimiters. If qquoteopenerlength
        // counts the two bytes q', then q'[ab]' and q'[cd]' become q'[abcd]'.
        char closer = left[left.size() - 2];
        left.resize(left.size() - 2);
        size_t opener = qquoteopenerlength(r) + 1;
        left += r.substr(opener, r.size() - opener - 2);
        left += closer;
        left += '\'';
    } else {
        left += r;
    }
}

// The index of the last token before index that is no white space or comment, or npos.
size_t previoussignificant(std::span<const atoken> tokens, size_t index) {
    // Walks backwards over white space and comments. It returns npos when nothing significant
    // precedes index, including when index is 0.
    while (index > 0) {
        if (!isinsignificant(tokens[--index])) return index;
    }
    return std::string_view::npos;
}

bool isdefinedword(const casemap& lowercase, std::span<const atoken> tokens, size_t index) {
    // The comparison goes through the case map, so "DEFINED" matches as well.
    return index != std::string_view::npos && tokens[index].kind == kindidentifier &&
           charsetlower(lowercase, tokens[index].text) == "defined";
}

}  // namespace

expansionparts::expansionparts(preprocessstate& state)
    : expansion(state.expansion),
      kept(state.kepttexts),
      macros(state.macros),
      lowercase(state.lowercase),
      errors(state) {}

// Must run before allowexpansionsfor, which only adds to the budgets set here. The call-wide
// budget ends up as callexpansionbase plus callexpansionsperbyte times the text's size.
void startcallexpansionbudget(expansionstate& expansion) {
    expansion.calltokens = 0;
    expansion.callbudget = callexpansionbase;
    expansion.callbytes = 0;
    expansion.callbytebudget = callbytebase;
}

void allowexpansionsfor(expansionstate& expansion, size_t textbytes) {
    expansion.callbudget += callexpansionsperbyte * textbytes;
    expansion.callbytebudget += callbytesperbyte * textbytes;
}

bool followsdefined(const casemap& lowercase, std::span<const atoken> tokens, size_t index) {
    // True both for "defined X" and for "defined ( X", with any white space or comments in
    // between. expandfrom passes the tokens it has already emitted, so only text to the left is
    // examined.
    size_t before = previoussignificant(tokens, index);
    if (isdefinedword(lowercase, tokens, before)) return true;
    return before != std::string_view::npos && tokens[before].text == "(" &&
           isdefinedword(lowercase, tokens, previoussignificant(tokens, before));
}

const macro* findmacro(const macrostate& macros, const casemap& lowercase, std::string_view name) {
    // mayname rejects most names before any key is built. The reused lookupkey, which is writable
    // through a const macrostate, spares an allocation on each lookup.
    if (!mayname(macros, lowercase, name)) return nullptr;
    std::string& key = macros.lookupkey;
    key.resize(name.size());
    std::transform(name.begin(), name.end(), key.begin(),
                   [&](char c) { return static_cast<char>(lowercase[static_cast<unsigned char>(c)]); });
    auto found = macros.table.find(std::string_view(key));
    // The result points at the entry stored in the table.
    return found == macros.table.end() ? nullptr : &found->second;
}

void definemacro(macrostate& macros, const casemap& lowercase, std::string_view name, macro definition) {
    std::string key = charsetlower(lowercase, name);
    // The bit for the key's length is added under the key's first byte and under its last byte.
    // Bits are only ever added: undefinemacro leaves them set. The filters can therefore pass
    // names that are no longer defined, and the table lookup then settles the question.
    if (!key.empty()) {
        macros.namefilter[static_cast<unsigned char>(key.front())] |= lengthbit(key.size());
        macros.lastbytefilter[static_cast<unsigned char>(key.back())] |= lengthbit(key.size());
    }
    // Defining a name again replaces its earlier definition.
    macros.table[std::move(key)] = std::move(definition);
}

void clearmacros(macrostate& macros) {
    macros.table.clear();
    // The filters return to the built-in sets, so names found only through those sets still pass
    // the pre-test.
    macros.namefilter = builtinnamefilter(false);
    macros.lastbytefilter = builtinnamefilter(true);
}

std::vector<const macromap::value_type*> sortedmacros(const macrostate& macros) {
    std::vector<const macromap::value_type*> entries;
    entries.reserve(macros.table.size());
    for (const auto& entry : macros.table) entries.push_back(&entry);
    // Entries are ordered by their lowercase key, so the dump does not depend on the table's
    // order.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    return entries;
}

bool undefinemacro(macrostate& macros, const casemap& lowercase, std::string_view name) {
    return macros.table.erase(charsetlower(lowercase, name)) > 0;
}

std::vector<std::string> parameternames(const macro& definition) {
    std::vector<std::pair<int32_t, std::string>> byindex;
    // Sorting the pairs by index restores the order in which the parameters were declared: {b:1,
    // a:0} gives a, b.
    for (const auto& [name, index] : definition.parameters) byindex.emplace_back(index, name);
    std::sort(byindex.begin(), byindex.end());
    std::vector<std::string> names;
    for (auto& entry : byindex) names.push_back(std::move(entry.second));
    return names;
}

parametermap parseparameterlist(errorreporter errors, bool& functionlike, size_t& position, std::string_view text) {
    parametermap parameters;
    // The "(" must follow the name directly. "#define f (x)" is object-like, and its body starts
    // with "(x)".
    functionlike = position < text.size() && text[position] == '(';
    if (!functionlike) return parameters;
    ++position;
    skipparameterblanks(position, text);
    // "(...)" gives a function-like macro with no named parameters.
    if (text.substr(position, 3) == "...") {
        position += 3;
        readclosingparenthesis(errors, position, text);
        return parameters;
    }
    int32_t count = 0;
    std::string name = scanidentifier(position, text);
    skipparameterblanks(position, text);
    // An empty first name followed by ")" means "()", which has no parameters. An empty first name
    // followed by a comma is an error. For "(x, y)", x maps to 0 and y to 1.
    if (!name.empty()) parameters[name] = count++;
    else if (position < text.size() && text[position] == ',')
        raiseerror(errors, "an argument is missing in macro", position, text);
    while (position < text.size() && text[position] == ',') {
        ++position;
        skipparameterblanks(position, text);
        name = scanidentifier(position, text);
        if (name.empty()) raiseerror(errors, "an argument is missing in macro", position, text);
        parameters[name] = count++;
        skipparameterblanks(position, text);
    }
    readclosingparenthesis(errors, position, text);
    return parameters;
}

macro parsemacrodefinition(textstore& kept, errorreporter errors, size_t& position, std::string_view text) {
    macro definition;
    definition.parameters = parseparameterlist(errors, definition.functionlike, position, text);
    // With dropblanks off, the body keeps its white space and comments, so only the leading run is
    // cut.
    tokenlist body = tokenizeline(errors, false, position, text);
    auto first = std::find_if(body.begin(), body.end(), [](const atoken& t) { return t.kind != kindwhitespace; });
    body.erase(body.begin(), first);
    for (atoken& token : body) {
        if (token.kind != kindidentifier) continue;
        // Parameter names are matched exactly as written, while macro names are matched through
        // the case map.
        auto parameter = definition.parameters.find(std::string(token.text));
        if (parameter != definition.parameters.end()) token.kind = kindparameter + parameter->second;
    }
    definition.body = keeptokens(kept, body);
    return definition;
}

argumentlist scanarguments(statementstate& statement, const casemap& lowercase, errorreporter errors, size_t& position,
                           std::string_view text) {
    // Only the blanks before the first argument are skipped. Later arguments keep their leading
    // white space.
    peektoken(statement, lowercase, errors, position, text);
    argumentsplitter splitter;
    for (;;) {
        atoken token = nextplaintoken(statement, lowercase, errors, position, text);
        // Reaching the end of the text before the closing ")" is an error.
        if (token.kind == kindend) raiseerror(errors, ", or ) is not found for macro", position, text);
        if (splitter.take(token)) return splitter.take();
    }
}

argumentlist scanargumentsinlist(errorreporter errors, size_t& index, std::span<const atoken> tokens,
                                 const textplace& site, std::span<const atoken> before) {
    peektokenat(index, tokens);
    argumentsplitter splitter;
    for (;;) {
        // A kindendofline token ends the search just as the end of the list does. The error's
        // context joins the tokens already emitted with those taken so far, so the message can
        // show the call in place.
        if (index >= tokens.size() || tokens[index].kind == kindendofline) {
            tokenlist context(before.begin(), before.end());
            context.insert(context.end(), tokens.begin(), tokens.begin() + static_cast<ptrdiff_t>(index));
            raiseerrorinmacro(errors, ", or ) is not found for macro", site.position, site.text, context,
                              context.size());
        }
        if (splitter.take(tokens[index++])) return splitter.take();
    }
}

tokenlist expandmacro(const expansionparts& parts, const macro& definition, argumentlist arguments,
                      const textplace& site) {
    // Arguments are expanded fully before substitution and outside the guard. A stringized
    // argument is therefore quoted after expansion, and an argument may contain a call of this
    // same macro.
    expansionlevel level(parts.expansion, parts.errors, site);
    for (tokenlist& argument : arguments) expandwhole(parts, argument, site);
    tokenlist result = substituteparameters(parts.expansion, parts.kept, parts.errors, definition, arguments, site);
    chargeexpansion(parts.expansion, parts.errors, result.size(), site);
    // Pasting is done only when the result holds a ## token, which spares the copy otherwise.
    if (std::any_of(result.begin(), result.end(), [](const atoken& t) { return t.kind == kindhashhash; }))
        result = pastetokens(parts.kept, parts.errors, result, site);
    {
        // The guard covers only the rescan, so self-reference is blocked there and nowhere else.
        expandingguard guard(definition);
        expandwhole(parts, result, site);
    }
    // A trailing end-of-line token is dropped, so the expansion joins the surrounding tokens
    // without a line break.
    if (!result.empty() && result.back().kind == kindendofline) result.pop_back();
    return result;
}

tokenlist expandlist(const expansionparts& parts, std::span<const atoken> tokens, const textplace& site) {
    return expandfrom(parts, tokens, firstmacrocall(parts, tokens), site);
}

namespace {

size_t firstmacrocall(const expansionparts& parts, std::span<const atoken> tokens) {
    size_t index = 0;
    while (index < tokens.size() && !macroof(parts, tokens[index])) ++index;
    return index;
}

void expandwhole(const expansionparts& parts, tokenlist& tokens, const textplace& site) {
    const size_t first = firstmacrocall(parts, tokens);
    // When the list names no macro, it is left as it is and nothing is copied.
    if (first < tokens.size()) tokens = expandfrom(parts, tokens, first, site);
}

tokenlist expandfrom(const expansionparts& parts, std::span<const atoken> tokens, size_t first, const textplace& site) {
    // The prefix, already known to name no macro, is copied unchanged.
    tokenlist out(tokens.begin(), tokens.begin() + static_cast<ptrdiff_t>(first));
    if (first == tokens.size()) return out;
    out.reserve(tokens.size());
    tokenqueue work(tokens.subspan(first));
    while (!work.empty()) {
        std::span<const atoken> rest = work.rest();
        const macro* definition = macroof(parts, rest[0]);
        // With keepdefinedoperands set, the operand of defined is not expanded, so defined tests
        // the name itself.
        if (definition && parts.expansion.keepdefinedoperands && followsdefined(parts.lowercase, out, out.size()))
            definition = nullptr;
        if (definition && definition->expanding) {
            out.push_back(blocked(rest[0]));
            work.drop(1);
            continue;
        }
        if (definition) {
            size_t used = 0;
            std::optional<tokenlist> expansion = expandcall(parts, *definition, rest, used, site, out);
            if (expansion) {
                // The expansion is charged again at each level that places it back in the queue.
                // It then stands in front of the rest of the work, so a function-like name at its
                // end can take its "(" from the tokens that follow.
                chargeexpansion(parts.expansion, parts.errors, expansion->size(), site);
                work.replacefront(used, *expansion);
                continue;
            }
        }
        // A token that names no macro, or a function-like name without "(", passes through
        // unchanged.
        out.push_back(rest[0]);
        work.drop(1);
    }
    return out;
}

}  // namespace

tokenlist expandidentifierat(const expansionparts& parts, size_t& index, std::span<const atoken> tokens,
                             const textplace& site) {
    // The caller must place index on an identifier.
    if (index >= tokens.size() || tokens[index].kind != kindidentifier) internalerror("internal error unexpected path");
    const atoken& token = tokens[index];
    const macro* definition = macroof(parts, token);
    if (definition && definition->expanding) {
        ++index;
        return {blocked(token)};
    }
    if (definition) {
        size_t used = 0;
        // Unlike expandfrom, there is no test for defined and no earlier context for errors. The
        // result is not rescanned together with the tokens after the call.
        std::optional<tokenlist> expansion = expandcall(parts, *definition, tokens.subspan(index), used, site, {});
        if (expansion) {
            index += used;
            return std::move(*expansion);
        }
    }
    ++index;
    return {token};
}

tokenlist substituteparameters(expansionstate& expansion, textstore& kept, errorreporter errors,
                               const macro& definition, const argumentlist& arguments, const textplace& site) {
    const tokenlist& body = definition.body;
    tokenlist out;
    out.reserve(body.size());
    // Bytes of the tokens that view texts already made; a quoted argument is charged before
    // it is made.
    size_t viewedbytes = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        const atoken& token = body[i];
        // # quotes with '"' and ### quotes with '\''. Both produce a kindquotedname token, and
        // white space between the operator and its parameter is skipped.
        if (token.kind == kindhash || token.kind == kindhashhashhash) {
            size_t next = i + 1;
            while (next < body.size() && body[next].kind == kindwhitespace) ++next;
            bool stringize = token.kind == kindhash;
            if (next >= body.size() || !isparameterreference(body[next]))
                raiseerror(errors, stringize ? "# has no argument in macro" : "### has no argument in macro", site);
            const char quote = stringize ? '"' : '\'';
            size_t parameter = static_cast<size_t>(body[next].kind - kindparameter);
            // The bytes are charged before the text is built: each doubled quote counts twice, and
            // 2 more bytes are added for the surrounding quotes. With ### and the argument it's,
            // that is 4 + 1 + 2 = 7 bytes.
            chargeexpansionbytes(expansion, errors, argumentbytes(arguments, parameter, quote) + 2, site);
            out.push_back({kindquotedname, keeptext(kept, quotedtext(quote, argumenttext(arguments, parameter)))});
            i = next;
        } else if (isparameterreference(token)) {
            size_t parameter = static_cast<size_t>(token.kind - kindparameter);
            viewedbytes += argumentbytes(arguments, parameter);
            appendargument(out, arguments, parameter);
        } else {
            viewedbytes += token.text.size();
            out.push_back(token);
        }
    }
    // Viewed bytes are charged once, after the whole body has been walked.
    chargeexpansionbytes(expansion, errors, viewedbytes, site);
    return out;
}

tokenlist pastetokens(textstore& kept, errorreporter errors, std::span<const atoken> tokens, const textplace& site) {
    tokenlist out;
    out.reserve(tokens.size());
    // A run a ## b ## c builds the text of out[building] in pasted, kept once the run ends:
    // pasting pair by pair would copy the growing text again for every operand.
    constexpr size_t none = std::string_view::npos;
    // In a ## b ## c, the first ## pops the blank after a, sets building to a's index and makes
    // pasted "ab". The second ## finds a as out.back() again, so the run continues and pasted
    // becomes "abc". finishrun then writes "abc" into a's token.
    size_t building = none;
    std::string pasted;
    auto finishrun = [&] {
        if (building == none) return;
        out[building].text = keeptext(kept, std::move(pasted));
        pasted.clear();
        building = none;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != kindhashhash) {
            // White space does not end a run, because a following ## removes it anyway.
            if (!isinsignificant(tokens[i])) finishrun();
            out.push_back(tokens[i]);
            continue;
        }
        size_t next = i + 1;
        while (next < tokens.size() && isinsignificant(tokens[next])) ++next;
        // The right operand is the next significant token. It must exist and must not be an end of
        // line.
        if (next >= tokens.size() || tokens[next].kind == kindendofline)
            raiseerror(errors, "## has no second argument in macro", site);
        while (!out.empty() && isinsignificant(out.back())) out.pop_back();
        if (out.empty()) raiseerror(errors, "## has no first argument in macro", site);
        // A new run starts whenever the left operand is not the token already being built.
        if (building != out.size() - 1) {
            building = out.size() - 1;
            pasted.assign(out.back().text);
        }
        pasteonto(pasted, out.back().kind, tokens[next]);
        i = next;
    }
    finishrun();
    return out;
}

std::string macrodump(const macrostate& macros) {
    std::string dump;
    for (const auto* entry : sortedmacros(macros)) {
        const auto& [name, definition] = *entry;
        dump += name;
        // Both a "(...)" macro and a "()" macro dump as " ()", since neither has parameter names.
        if (definition.functionlike) {
            dump += " (";
            std::vector<std::string> names = parameternames(definition);
            for (size_t i = 0; i < names.size(); ++i) dump += (i ? "," : "") + names[i];
            dump += ")";
        }
        dump += "\nbody:>>" + jointokens(definition.body) + "<<\n";
    }
    return dump;
}
