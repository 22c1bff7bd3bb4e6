// Insert comments (-sic, -ric, -sic.m): the values of INSERT ... (columns) VALUES (values)
// get a comment naming their column, and old such comments are removed.
#include "charsets.h"
#include "formatter.h"

#include <vector>

std::string defusecommentcloser(std::string_view text) {
    std::string defused;
    defused.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        defused += text[i];
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') defused += ' ';
    }
    return defused;
}

// The column names of the list whose "(" is at open; the ")" ends it. Empty when the list
// holds anything but names.
std::vector<std::string> formatter::insertcolumns(position open, position& close) const {
    std::vector<std::string> names;
    std::string name;
    for (position p = nextword(open); p != tokens.end() && p->kind != endtoken; p = nextword(p)) {
        std::string_view text = p->text();
        if (text == "," || text == ")") {
            if (name.empty()) return {};
            names.push_back(name);
            name.clear();
            if (text == ")") {
                close = p;
                return names;
            }
        } else if (p->kind == identifier || p->kind == doublequotedname || p->kind == keywordtoken) {
            name += writtencolumn(text);
        } else {
            return {};
        }
    }
    return {};
}

// A column name as the case rules will write its token, which is read after the INSERT: the
// comment names it so, as it does when the output is formatted again.
std::string formatter::writtencolumn(std::string_view name) const {
    if (s.dbvn && statement.indeclarations == 0 && !name.empty() && name.front() != '"') {
        const std::string lower = textcharset().lc(name);
        const bool spelled = s.sigiven && s.si.count(lower);
        if (const std::string* text = declared.latest(lower); text && !spelled) return *text;
    }
    return writtenname(name);
}

// The comment follows its value: where a line break stands before the comma, it goes in
// front of the line break, so that a second run finds it where the first put it. Not after a
// single-line comment (it would become part of it) or a "-" that continues the line, blanks
// after it or not.
position formatter::commentplace(position comma) const {
    const position before = std::prev(comma);
    if (before->kind != whitespace || !before->breaksline() || before == tokens.begin()) return comma;
    return std::prev(before)->kind == singlelinecomment || hyphenbefore(before) ? comma : before;
}

void formatter::insertcomments() {
    if (!s.sic && !s.ric) return;
    position into = nextword(currenttoken);
    if (into == tokens.end() || into->classcode != classinto) return;
    position open = nextword(nextword(into));
    if (open == tokens.end() || open->text() != "(") return;
    position close;
    std::vector<std::string> columns = insertcolumns(open, close);
    if (columns.empty()) return;
    position values = nextword(close);
    if (values == tokens.end() || values->classcode != classvalues) return;
    position valuesopen = nextword(values);
    if (valuesopen == tokens.end() || valuesopen->text() != "(") return;
    const std::string marker = defusecommentcloser(s.sic_m) + "*/";
    size_t item = 0;
    int32_t depth = 0;
    for (position p = std::next(valuesopen); p != tokens.end() && p->kind != endtoken;) {
        std::string_view text = p->text();
        if (p->kind == blockcomment && text.size() >= marker.size() + 2 && text.ends_with(marker)) {
            p = eraseahead(p);
            textchanged = 1;
            continue;
        }
        if (text == "(") {
            ++depth;
        } else if (text == ")") {
            if (--depth < 0) return;
        } else if (text == ";") {
            return;
        } else if (text == "," && depth == 0) {
            if (s.sic && item < columns.size()) {
                std::string comment = "/*" + defusecommentcloser(columns[item]) + marker;
                tokens.insert(commentplace(p), token(comment, blockcomment, classinserted, insertedsequence(), -1));
                textchanged = 1;
            }
            ++item;
        }
        ++p;
    }
}
