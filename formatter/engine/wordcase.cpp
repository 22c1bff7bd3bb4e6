// Keyword and identifier case (-uk, -lk, -ck, -ui, -li, -ci, -dbvn, -si, and keywords
// tagged for html), through the case tables of the text's character set.
#include "charsets.h"
#include "formatter.h"
#include "support.h"
#include "wordset.h"

#include <algorithm>

namespace {

// How the case switches write a word.
enum class casing { kept, upper, lower, capital, capitaleachpart };

// A word as a casing writes it: lower case with the first letter upper-cased for capital,
// and for capitaleachpart also the letter after every "." that is not the last byte. Kept on
// the stack when it is short.
class casedcopy : public shorttext {
public:
    casedcopy() = default;
    casedcopy(const charset& set, casing how, std::string_view word) { write(set, how, word); }
    // True when the text written differs from word.
    bool write(const charset& set, casing how, std::string_view word) {
        char* out = room(word.size());
        auto upper = [&](char c) { return static_cast<char>(set.upper(static_cast<unsigned char>(c))); };
        auto lower = [&](char c) { return static_cast<char>(set.lower(static_cast<unsigned char>(c))); };
        // The bits that differ, gathered as the bytes are written: no second pass compares them.
        char differs = 0;
        switch (how) {
        case casing::kept: std::copy(word.begin(), word.end(), out); return false;
        case casing::upper:
            for (size_t i = 0; i < word.size(); ++i) differs |= static_cast<char>((out[i] = upper(word[i])) ^ word[i]);
            return differs != 0;
        default:
            for (size_t i = 0; i < word.size(); ++i) differs |= static_cast<char>((out[i] = lower(word[i])) ^ word[i]);
        }
        if (how == casing::lower || word.empty()) return differs != 0;
        out[0] = upper(out[0]);
        if (how == casing::capitaleachpart)
            for (size_t i = 0; i + 1 < word.size(); ++i)
                if (out[i] == '.') out[i + 1] = upper(out[i + 1]);
        return view() != word;
    }
};

// The casing of a keyword by -uk, -lk or -ck, of any other identifier by -ui, -li or -ci.
casing casingof(const settings& s, bool keyword) {
    if (keyword) {
        if (s.uk) return casing::upper;
        if (s.lk) return casing::lower;
        if (s.ck) return casing::capital;
    } else {
        if (s.ui) return casing::upper;
        if (s.li) return casing::lower;
        if (s.ci) return casing::capitaleachpart;
    }
    return casing::kept;
}

}  // namespace

// A word as the case switches write it: a keyword by -uk, -lk or -ck, any other identifier
// by -ui, -li or -ci.
std::string formatter::casedword(std::string_view word) const {
    return casedword(word, tables().reservedwords.containslowered(word));
}

std::string formatter::casedword(std::string_view word, bool keyword) const {
    return std::string(casedcopy(textcharset(), casingof(s, keyword), word).view());
}

void formatter::applywordcase() {
    token& t = *currenttoken;
    if (!currentword.empty() && currentword[0] == '$') {
        casedirective();
        return;
    }
    // Only a word the rules would change, or tag as a keyword, is asked whether its case
    // counts, and once.
    bool asked = false;
    casekeeping keeping = casekeeping::rules;
    auto keptas = [&] {
        if (!asked) keeping = casekept();
        asked = true;
        return keeping;
    };
    bool anycase = s.uk || s.ck || s.lk || s.ui || s.li || s.ci || s.html;
    if (t.kind == identifier && anycase) {
        const std::string_view text = t.text();
        // Mostly the current word is the token's text itself, which the tokenizer looked up.
        const bool ownword = currentword.data() == text.data() && currentword.size() == text.size();
        const int32_t known = ownword ? t.knownreserved() : -1;
        bool keyword = known >= 0 ? known != 0 : tables().reservedwords.containslowered(currentword);
        const casing how = casingof(s, keyword);
        // A word that keeps its case is not copied to be compared with itself.
        if (how != casing::kept || !ownword || (keyword && s.html)) {
            casedcopy cased;
            const bool differs = cased.write(textcharset(), how, currentword);
            bool changed = ownword ? differs : cased.view() != text;
            if (changed || (keyword && s.html)) {
                if (keptas() == casekeeping::written) return;
                if (keeping == casekeeping::nokeyword && keyword) {
                    keyword = false;
                    cased.write(textcharset(), casingof(s, false), currentword);
                    changed = cased.view() != text;
                }
            }
            if (keyword && s.html) t.kind = keywordtoken;
            if (changed && ownword) t.setrecased(cased.view());
            else if (changed) t.settext(cased.view());
            if (keyword) currentword = t.text();
        }
    }
    if (s.dbvn && statement.indeclarations == 0 && (t.kind == identifier || t.kind == keywordtoken)) {
        const std::string* text = declared.latest(textcharset().lc(t.text()));
        if (text && *text != t.text() && keptas() != casekeeping::written) t.settext(*text);
    }
    if (s.sigiven && t.kind == identifier) {
        auto spelling = s.si.find(textcharset().lc(currentword));
        if (spelling != s.si.end() && spelling->second != t.text() && keptas() != casekeeping::written) {
            t.settext(spelling->second);
            currentword = t.text();
        }
    }
}

// Words whose case the rules leave alone, as the database tells them by it: a password
// (IDENTIFIED BY Secret1, and the other one after REPLACE or SET), a field name of JSON data after an
// array step (doc.items[0].unitPrice, and the fields after it), a directive of a duality
// view's GraphQL (@insert) and, in a text that holds a "{", a key before a ":" and a blank
// (name : ename, type: kind). The name of a database link after a "@" glued to its table
// (emp@remote) is no keyword.
formatter::casekeeping formatter::casekept() const {
    // Before the first token stands the list's head, of a kind of its own.
    const position before = std::prev(currenttoken);
    if (before->kind == othertoken) {
        const std::string_view mark = before->text();
        if (istext(mark, "@")) {
            const bool glued = before != tokens.begin() && std::prev(before)->kind != whitespace;
            return glued ? casekeeping::nokeyword : casekeeping::written;
        }
        if (istext(mark, ".") && isfieldstep(before)) return casekeeping::written;
    }
    if (ispassword(before) || (textholdsbrace && isjsonkey())) return casekeeping::written;
    return casekeeping::rules;
}

// The "." at dot follows an array step (items[0].unitPrice), or the name of a field after
// one (items[0]."Line".unitPrice, items[0].a."b".c).
bool formatter::isfieldstep(position dot) const {
    for (;;) {
        if (dot == tokens.begin()) return false;
        const position step = std::prev(dot);
        if (istext(step->text(), "]")) return true;
        if ((step->kind != identifier && step->kind != doublequotedname) || step == tokens.begin()) return false;
        dot = std::prev(step);
        if (!istext(dot->text(), ".")) return false;
    }
}

// The word after IDENTIFIED BY, but for the VALUES before a password's hash; and the word
// after REPLACE or SET that follows one (ALTER USER u IDENTIFIED BY new REPLACE old, ALTER
// KEYSTORE PASSWORD IDENTIFIED BY old SET new). Before is the token before the word.
bool formatter::ispassword(position before) const {
    // Asked for most keywords of a text in lower case: the word before is looked at first, by
    // its class (BY) or its length (REPLACE, SET).
    position by = before;
    while (isinsignificant(by->kind)) --by;  // up to the list's head at the latest
    if (by->classcode == classby) {
        if (isword(currentword, "values")) return false;
    } else {
        // Most words are of neither length: their text is not even looked at.
        const size_t length = by->text().size();
        if ((length != 7 && length != 3) || (by->kind != identifier && by->kind != keywordtoken)) return false;
        const std::string_view word = by->text();
        if (!isword(word, "replace") && !isword(word, "set")) return false;
        by = previoussignificant(previoussignificant(by));
        if (!isword(by->text(), "by")) return false;
    }
    return isword(previoussignificant(by)->text(), "identified");
}

// The current word stands before a ":" that a blank or line break follows.
bool formatter::isjsonkey() const {
    position colon = std::next(currenttoken);
    while (colon != tokens.end() && colon->kind == whitespace) ++colon;
    if (colon->kind != othertoken || !istext(colon->text(), ":")) return false;
    const position after = std::next(colon);
    return after != tokens.end() && after->kind == whitespace && !after->text().empty();
}

// Directive words take the case of keywords; an inquiry directive keeps the spelling it has.
[[gnu::noinline]] void formatter::casedirective() {
    token& t = *currenttoken;
    if (t.kind != identifier || directiveof(t) == directive::none) return;
    if (s.html) t.kind = keywordtoken;
    std::string text = casedword(currentword, true);
    if (text != t.text()) t.settext(std::move(text));
    currentword = t.text();
}

// A name as the case rules write its token, for texts that quote it before the token is
// cased (the end-of-block information); a quoted name stays as it is.
std::string formatter::writtenname(std::string_view name) const {
    if (name.empty() || name.front() == '"') return std::string(name);
    if (s.sigiven) {
        auto spelling = s.si.find(textcharset().lc(name));
        if (spelling != s.si.end()) return spelling->second;
    }
    return casedword(name);
}
