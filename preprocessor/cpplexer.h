// The lexer: nexttoken over source text with the statement state that tells SQL*Plus command
// lines, PL/SQL blocks and SQL statements apart; tokenizeline for directive lines; the peeks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "charsettables.h"
#include "cpperrors.h"
#include "cppoutput.h"
#include "cppscanner.h"
#include "cppstate.h"
#include "cpptokens.h"

// The parts of nextplaintoken. White space (position stands on a byte of it): a line break in it
// starts a statement once one has ended. A "#": the token "#". Any other token: scansignificant
// (cppscanner.h).
void scanwhitespace(statementstate& statement, size_t& position, std::string_view text);
atoken scanhash(statementstate& statement, size_t& position);
// The directive after a "#" at position, handed to processdirective (which may append to output);
// gives an empty kind-6 token.
atoken readdirective(preprocessstate& state, tokenoutput& output, size_t& position, std::string_view text);

// Reads one token at position and advances past it; kind 0 at the end of the text. A "#" is a
// kind-6 token "#". Inline: the driver calls it for every token, and a token returned through
// memory stalls the copy.
inline atoken nextplaintoken(statementstate& statement, const casemap& lowercase, errorreporter errors,
                             size_t& position, std::string_view text) {
    if (position >= text.size()) return {};
    const size_t start = position;
    const char c = text[position];
    if (c == '#') return scanhash(statement, position);
    int32_t kind = kindwhitespace;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') scanwhitespace(statement, position, text);
    else kind = scansignificant(statement, lowercase, errors, position, text);
    return {kind, std::string_view(text.data() + start, position - start)};
}

// The same with directives on or off: with directives on, a "#" hands the directive to
// processdirective and gives an empty kind-6 token.
inline atoken nexttoken(preprocessstate& state, bool directives, tokenoutput& output, size_t& position,
                        std::string_view text) {
    if (directives && position < text.size() && text[position] == '#') {
        // The directive moves a copy: a caller's position whose address is never taken stays
        // in a register.
        size_t moved = position;
        const atoken token = readdirective(state, output, moved, text);
        position = moved;
        return token;
    }
    return nextplaintoken(state.statement, state.lowercase, errorreporter(state), position, text);
}

// For an identifier at a statement start: a SQL*Plus command word takes the rest of its line
// (kind 18); "begin" and "declare" open a PL/SQL block.
void classifystatementword(statementstate& statement, const casemap& lowercase, atoken& token, size_t& position,
                           std::string_view text);
// The same over a token list made by a macro, from the identifier at index; index ends on the
// first token the test did not use (past a command's line breaks, or the end of the list).
void classifystatementwordinlist(statementstate& statement, const casemap& lowercase, size_t& index,
                                 std::span<const atoken> tokens);
// The rest of a directive line as tokens ending in a kind-19 token; position ends after the
// line break. With dropblanks, white space and comments are left out.
tokenlist tokenizeline(errorreporter errors, bool dropblanks, size_t& position, std::string_view text);
// The first token other than white space and comments; position is left at its start.
atoken peektoken(statementstate& statement, const casemap& lowercase, errorreporter errors, size_t& position,
                 std::string_view text);
// The same over a token list; a kind-0 token with index at the end when the list runs out.
atoken peektokenat(size_t& index, std::span<const atoken> tokens);
