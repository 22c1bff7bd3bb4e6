// The SQL*Plus command words that let the lexer pass command lines through untouched.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

// The command table: entries separated by an empty line; "ACC[EPT]" is the short form ACC and
// the long form ACCEPT.
extern const std::string_view sqlpluscommandtable;
// Hashes a command word as text, so that a look-up can use a view of it.
struct commandwordhash {
    using is_transparent = void;
    size_t operator()(std::string_view word) const noexcept { return std::hash<std::string_view>{}(word); }
};
// The lower-cased short and long forms of the table's words; the first word of every
// statement is looked up.
extern std::unordered_set<std::string, commandwordhash, std::equal_to<>> sqlpluscommands;

// Adds the command words to sqlpluscommands (adding them again changes nothing).
void buildsqlpluscommands();
// One byte of a-z, "@"-"Z" or "_", then any of 0-9, a-z, "@"-"Z", "_"; empty when none.
std::string scanword(size_t& position, std::string_view text);
// True for a lower-cased command word.
bool issqlpluscommand(std::string_view loweredword);
