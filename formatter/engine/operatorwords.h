// The words around which operator spacing acts: -co removes blanks next to the first set,
// -sao puts blanks around the second (the logical words among them, in any case).
#pragma once

#include <string_view>

// True for => := || <> < > != <= >= + - , = * / ( ), with bracket set for ( and ).
bool isspacingremovalword(std::string_view word, bool& bracket);
// True for => := || <> < > != <= >= + - , = * / AND OR NOT, with comma set for ",".
bool isspacingadditionword(std::string_view word, bool& comma);

// False at a glance for most other words: the words above are short, and begin with one of
// these bytes (a final line feed may follow them).
inline bool mayspaceword(std::string_view word) {
    constexpr size_t longest = 4;
    if (word.empty() || word.size() > longest) return false;
    switch (word[0]) {
    case '=':
    case ':':
    case '|':
    case '<':
    case '>':
    case '!':
    case '+':
    case '-':
    case ',':
    case '*':
    case '/':
    case '(':
    case ')':
    case 'a':
    case 'A':
    case 'o':
    case 'O':
    case 'n':
    case 'N': return true;
    default: return false;
    }
}
