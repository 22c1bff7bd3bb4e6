// The scanner of the common tokens: operators, and the names in the body of a statement, are
// most of a text. It is inline, as the driver's loop calls it for every token that is no white
// space; the rarer tokens are read out of line, in cpplexer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charsettables.h"
#include "cpperrors.h"
#include "cppstate.h"
#include "cpptokens.h"

inline bool startsidentifier(char c) { return identifierstart[static_cast<unsigned char>(c)]; }

inline bool continuesidentifier(char c) { return identifierpart[static_cast<unsigned char>(c)]; }

// 2 for != ** .. := <= << <> => >= >> ^= || ~=, else 1. Always inline: called out of line, it
// would cost the common operators a call.
[[gnu::always_inline]] inline size_t operatorlength(size_t position, std::string_view text) {
    if (position + 1 >= text.size()) return 1;
    const char next = text[position + 1];
    switch (text[position]) {
    case '!':
    case ':':
    case '^':
    case '~': return next == '=' ? 2 : 1;
    case '*': return next == '*' ? 2 : 1;
    case '.': return next == '.' ? 2 : 1;
    case '<': return next == '=' || next == '<' || next == '>' ? 2 : 1;
    case '=': return next == '>' ? 2 : 1;
    case '>': return next == '=' || next == '>' ? 2 : 1;
    case '|': return next == '|' ? 2 : 1;
    default: return 1;
    }
}

// The bytes after the first of a name. The loop counts in a local: the bytes read might be
// those of position, for all the compiler knows, so position itself would be written back at
// every byte.
inline void scanidentifierbytes(size_t& position, std::string_view text) {
    size_t end = position + 1;
    while (end < text.size() && continuesidentifier(text[end])) ++end;
    position = end;
}

// A byte that is one token or the start of an operator whatever the statement state: not a
// quote, not the start of a name, comment, statement end or SQL*Plus host command.
inline bool plainoperatorbyte(char c) {
    switch (c) {
    case '\'':
    case '"':
    case '/':
    case '-':
    case ';':
    case '$':
    case '!':
    case '@': return false;
    default: return !startsidentifier(c);
    }
}

// As qquoteopenerlength(text.substr(position)) != 0, without the call: q' or nq' in any case.
inline bool opensqquote(size_t position, std::string_view text) {
    constexpr char lowercasebit = 0x20;
    char c = static_cast<char>(text[position] | lowercasebit);
    if (c == 'n' && position + 1 < text.size()) c = static_cast<char>(text[++position] | lowercasebit);
    return c == 'q' && position + 1 < text.size() && text[position + 1] == '\'';
}

// A name read here changes no statement flag but afterblank: no statement starts with it and no
// inline text ends at it.
inline bool plainwordahead(const statementstate& statement) {
    return !statement.atstatementstart && statement.inlinetext == nullptr;
}

// Nor can a REM or PROMPT line follow a command here.
inline bool outsidecommand(const statementstate& statement) {
    return statement.inplsqlblock || !statement.aftercommand;
}

// The rarer tokens, out of line: a string literal or quoted name; a name where plainwordahead
// holds after a command the lexer does not know; and the rest (comments, q-quotes, names that
// may start or end something, SQL*Plus lines, and the operators that may start one).
int32_t scanliteral(statementstate& statement, errorreporter errors, size_t& position, std::string_view text);
int32_t scanwordaftercommand(statementstate& statement, const casemap& lowercase, errorreporter errors,
                             size_t& position, std::string_view text);
int32_t scanleftover(statementstate& statement, const casemap& lowercase, errorreporter errors, size_t& position,
                     std::string_view text);

// Calls scanner(position) with a copy of the position, moved back after it: the address of the
// caller's position is then never taken, and the driver's loop keeps it in a register.
template <typename scanner>
int32_t scanwithcopy(size_t& position, scanner scan) {
    size_t moved = position;
    const int32_t kind = scan(moved);
    position = moved;
    return kind;
}

// Any token but white space and "#": its kind, with the statement state moved over it; a
// SQL*Plus command word takes the rest of its line. Operators and plain names are read without
// the tests that cannot apply to them.
inline int32_t scansignificant(statementstate& statement, const casemap& lowercase, errorreporter errors,
                               size_t& position, std::string_view text) {
    const char c = text[position];
    if (plainoperatorbyte(c)) {
        position += operatorlength(position, text);
        statement.atstatementstart = false;
        statement.afterblank = false;
        return kindother;
    }
    if (startsidentifier(c) && plainwordahead(statement) && !opensqquote(position, text)) {
        if (!outsidecommand(statement))
            return scanwithcopy(
                position, [&](size_t& at) { return scanwordaftercommand(statement, lowercase, errors, at, text); });
        scanidentifierbytes(position, text);
        statement.afterblank = false;
        return kindidentifier;
    }
    if (c == ';') {
        ++position;
        statement.aftercommand = false;
        if (!statement.inplsqlblock) statement.statementended = true;
        statement.atstatementstart = false;
        statement.afterblank = false;
        return kindother;
    }
    if (c == '\'' || c == '"')
        return scanwithcopy(position, [&](size_t& at) { return scanliteral(statement, errors, at, text); });
    return scanwithcopy(position, [&](size_t& at) { return scanleftover(statement, lowercase, errors, at, text); });
}
