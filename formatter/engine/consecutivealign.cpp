// Consecutive alignment of :=, => and = (-acav, -acarv, -acev) with the two-pass rewind, the
// blank collapsing (-c) and the declared-name bookkeeping beside it.
#include "charsets.h"
#include "formatter.h"
#include "operatorwords.h"
#include "wordset.h"
#include "support.h"

#include <algorithm>

namespace {

// Words that declare no variable, in any ASCII case (a final line feed may follow them); the
// cursor's name is registered apart.
enum class unregistered { no, word, cursor };

unregistered unregisteredword(std::string_view text) {
    static constexpr fewwords words({"procedure", "function", "subtype", "type", "begin", "declare"});
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (isword(text, "cursor")) return unregistered::cursor;
    return words.holds(text) ? unregistered::word : unregistered::no;
}

bool isalignedoperator(const settings& s, std::string_view text) {
    return (istext(text, ":=") && s.acav) || (istext(text, "=>") && s.acarv) || (istext(text, "=") && s.acev);
}

// A TAB, or two blanks in a row: the text is not one blank per run.
bool needscollapsing(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\t' || (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')) return true;
    return false;
}

// Replaces every run of blanks and tabs by one blank.
std::string collapsedblanks(std::string_view text) {
    std::string collapsed;
    collapsed.reserve(text.size());
    for (char c : text) {
        bool blank = c == ' ' || c == '\t';
        if (blank && !collapsed.empty() && collapsed.back() == ' ') continue;
        collapsed += blank ? ' ' : c;
    }
    return collapsed;
}

}  // namespace

void formatter::collapseblanks() {
    if (!s.c || rewinds.alignenabled != 1) return;
    token& t = *currenttoken;
    // Blanks that hold no line break start with none.
    if (t.kind != whitespace || (t.breaksline() && startswithlinebreak(t.text()))) return;
    if (rewinds.rewindline > 0 && rewinds.previousrewindtoken == rewinds.rewindtoken) return;
    if (needscollapsing(t.text())) collapse(t);
}

// Out of the quick path above, which most blanks take.
[[gnu::noinline]] void formatter::collapse(token& t) {
    std::string collapsed = collapsedblanks(t.text());
    if (collapsed != t.text()) t.settext(collapsed);
}

// Adds the written form of a declaring token to the texts of its name and notes the name at
// the current block level.
static void registername(formatter& f, std::string_view text) {
    f.declared.note(f.textcharset().lc(text), text, f.blocks.blocklevel);
}

void formatter::registerdeclaredname() {
    position t = currenttoken;
    // While tokens are laid out again their names are registered already.
    if (!declarednamesused || !statement.indeclarations || statement.statementstate != 1 || t->kind != identifier ||
        !rewinds.alignenabled)
        return;
    position after = std::next(t);
    if (after == tokens.end() || after->kind != whitespace) return;
    const unregistered word = unregisteredword(t->text());
    if (word == unregistered::no) {
        registername(*this, t->text());
    } else if (word == unregistered::cursor) {
        // The cursor's name is not cased yet: it is registered as it will be written.
        position name = nextsignificant(after);
        if (name != tokens.end() && name->kind == identifier) registername(*this, casedword(name->text()));
    }
}

// A declaration run's snapshot does not count: the block and bracket rules must not wait
// for it, since nothing but its own end lays it out.
bool formatter::alignmentpending() const {
    return (rewinds.alignline > 0 || !rewinds.alignrows.empty()) && rewinds.previousrewindtoken != rewinds.rewindtoken;
}

bool formatter::keepblankafter(position blank) {
    if (blank->protectedfollowingblank) return true;
    // In an alias list the blank in front of an alias stays (count(*) total).
    if (!alignment.declarationalignment.active || alignment.declarationalignment.mode != 5) return false;
    position next = std::next(blank);
    return next != tokens.end() && (next->kind == identifier || next->kind == doublequotedname);
}

// Lays the tokens from the snapshot on out again; new groups wait until the loop passes
// the token where this group ended.
void formatter::rewindtosnapshot() {
    rewinds.resumetoken = currenttoken;
    rewinds.resumeline = tokenline(currenttoken);
    rewinds.groupended = rewinds.groupbroken = 0;
    restore(rewinds.rewindsnapshot, rewinds.rewindtoken);
    rewinds.alignenabled = 0;
    rewinds.alignline = 0;
    rewinds.alignrows.clear();
    rewinds.declarationsnapshot = 0;
}

// Pads the rows of each run up to the largest column of the run: blanks go into the
// whitespace in front of the row's token, unless they would take a line that fits the
// column limit past it. Gives the largest column of the first run.
int32_t formatter::padconsecutiverows() {
    if (rewinds.alignrows.empty()) return 0;
    rewinds.alignrows.back().runend = 1;
    for (alignrow& row : rewinds.alignrows) row.column = tokencolumn(row.token);
    leaveoutjoinedrows();
    int32_t firstrun = 0;
    size_t runstart = 0;
    rewinds.paddedrows.clear();
    rewinds.unpaddedblanks.clear();
    for (size_t i = 0; i < rewinds.alignrows.size(); ++i) {
        if (!rewinds.alignrows[i].runend) continue;
        int32_t largest = 0;
        for (size_t k = runstart; k <= i; ++k)
            if (rewinds.alignrows[k].aligned) largest = std::max(largest, rewinds.alignrows[k].column);
        if (runstart == 0) firstrun = largest;
        const auto aligned = std::count_if(rewinds.alignrows.begin() + static_cast<std::ptrdiff_t>(runstart),
                                           rewinds.alignrows.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                           [](const alignrow& row) { return row.aligned != 0; });
        for (size_t k = runstart; k <= i; ++k) {
            alignrow& row = rewinds.alignrows[k];
            if (!row.aligned) continue;
            row.token->protectedtoken = true;
            row.token->linedup = aligned > 1;
            int32_t missing = largest - row.column;
            if (missing <= 0 || rowpaddingpassesthelimit(row.token, missing)) continue;
            rewinds.paddedrowsordered =
                rewinds.paddedrows.empty() ||
                (rewinds.paddedrowsordered && rewinds.paddedrows.back()->sourceoffset() <= row.token->sourceoffset());
            rewinds.paddedrows.push_back(row.token);
            std::string blanks(static_cast<size_t>(missing), ' ');
            position before = previoustoken(row.token);
            const bool blank = before != tokens.end() && before->kind == whitespace;
            rewinds.unpaddedblanks.emplace_back(blank ? before->text() : std::string_view());
            if (blank) {
                std::string widened(before->text());
                widened += blanks;
                before->settext(widened);
            } else tokens.insert(row.token, token(blanks, whitespace, 0, insertedsequence(), -1));
        }
        runstart = i + 1;
    }
    return firstrun;
}

// The padding takes the row's line past the limit, judged on the line as the next run reads
// it: the group may end before the loop reaches the THEN or LOOP that a keep-together rule
// (-kitt, -kwtt, -kflt, -kwlt) joins onto the line, and the next run finds it joined; the
// words after it stay on the line as far as the limit can take indentation for them (-aci).
// A line that -mlipl will end after a comma still ahead of the loop ends there.
// A line that fits only when the limit takes indentation from it is not padded where the
// padding would take more than it has: the next run, which reads the words the line kept,
// leaves it so.
bool formatter::rowpaddingpassesthelimit(position row, int32_t missing) {
    if (!s.mcs || missing <= 0) return false;
    int32_t allowance = 0;
    if (s.aci) {
        const position start = linestartof(row);
        if (start->kind == whitespace) allowance = rowtringtocolumn(indentationof(start), 1) - 1;
    }
    position end = row;
    while (end != tokens.end() && end->kind != endtoken && !end->breaksline()) ++end;
    int32_t column = tokencolumn(row), kept = column;
    position last = row;
    bool ahead = false;
    // On the current line the items counted so far go on: -mlipl ends the line after the comma
    // ahead that makes them too many.
    int32_t items = s.mlipl > 0 && standsbefore(row, currenttoken) ? outputline.lineitems : -1;
    bool itemsbreak = false;
    for (position p = row; p != end && !itemsbreak; ++p) {
        column = ahead && p->kind == whitespace ? columnafterblank(p, column) : columnafter(*p, column);
        const bool pastcurrent = ahead;
        ahead = ahead || p == currenttoken;
        if (p->kind == whitespace) continue;
        last = p;
        kept = column;
        itemsbreak = pastcurrent && items >= 0 && istext(p->text(), ",") && ++items >= s.mlipl;
    }
    if (const position joined = itemsbreak ? tokens.end() : joinedafter(end); joined != tokens.end()) {
        column = kept + static_cast<int32_t>(joinedblank(last, joined).size());
        for (position p = joined; p != tokens.end() && p->kind != endtoken && !p->breaksline(); ++p) {
            column = columnafter(*p, column);
            if (p->kind == whitespace) continue;
            if (p != joined && int64_t(column) - 1 + missing > int64_t(s.mcs) + allowance && limitbreaksbefore(p))
                break;
            kept = column;
        }
    }
    const int64_t width = int64_t(kept) - 1;
    if (width <= s.mcs) return width + missing > s.mcs;
    return allowance > 0 && width - allowance <= s.mcs && width - allowance + missing > s.mcs;
}

// The column after a blank inside a line that the loop has not reached yet, as its rules will
// leave it: -co takes a blank next to an operator that -sao- does not put back, -c makes a run
// of blanks one.
int32_t formatter::columnafterblank(position blank, int32_t column) const {
    if (s.co && !s.sao) {
        bool bracket = false;
        const bool beforeoperator = isspacingremovalword(std::next(blank)->text(), bracket) && !(s.ncb && bracket);
        const bool afteroperator =
            blank != tokens.begin() && isspacingremovalword(std::prev(blank)->text(), bracket) && !(s.ncb && bracket);
        if (beforeoperator || afteroperator) return column;
    }
    return s.c ? column + 1 : columnafter(*blank, column);
}

// The THEN or LOOP after the line break `end` that a keep-together rule will join onto the
// line before it; the end position when none will.
position formatter::joinedafter(position end) {
    if (end == tokens.end() || !end->breaksline() || end == tokens.begin()) return tokens.end();
    position before = std::prev(end);
    while (before != tokens.begin() && before->kind == whitespace && !before->breaksline()) --before;
    if (before->kind == whitespace || before->kind == singlelinecomment || before->kind == blockcomment)
        return tokens.end();
    position next = end;
    for (; next != tokens.end() && next->kind == whitespace; ++next)
        if (next->breaksline() && next->classcode == classinserted) return tokens.end();
    if (next == tokens.end()) return tokens.end();
    // The IF, WHEN, FOR or WHILE may stand on the line still ahead of the loop.
    bool keepthen = statement.keepthenpending, keeploop = statement.keeplooppending;
    for (position p = linestartof(end); p != end; ++p) {
        keepthen = keepthen || (p->classcode == classif && s.kitt) || (p->classcode == classwhen && s.kwtt);
        keeploop = keeploop || (p->classcode == classfor && s.kflt) || (p->classcode == classwhile && s.kwlt);
    }
    const bool then = keepthen && next->classcode == classthen;
    const bool loop = keeploop && next->classcode == classloop;
    return then || loop ? next : tokens.end();
}

// Rows that a rule joined onto one output line after they were noted (-milipl, -kitt) share
// that line, as they do when the output is read again: they line up with nothing, and the run
// above ends there.
void formatter::leaveoutjoinedrows() {
    auto& rows = rewinds.alignrows;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (!standsbefore(rows[i - 1].token, rows[i].token)) continue;
        rows[i - 1].aligned = rows[i].aligned = 0;
        if (i >= 2) rows[i - 2].runend = 1;
    }
}

// The earlier token stands on the later one's output line.
bool formatter::standsbefore(position earlier, position later) const {
    for (position p = later; p != tokens.begin();) {
        --p;
        if (p == earlier) return true;
        if (p->breaksline()) return false;
    }
    return false;
}

// Notes the blanks in front of t on its line, the line's indentation included.
void formatter::noteblanksbefore(lineblanks& line, position t) const {
    line.texts.clear();
    line.before = previoustoken(t);
    line.relative = s.rs && statement.keeprelative;
    for (position p = t; p != tokens.begin();) {
        --p;
        if (p->kind == whitespace) line.texts.emplace_back(p, std::string(p->text()));
        if (p->breaksline()) break;
    }
}

// Going back to t, the blanks in front of it get the texts they had at its snapshot: the
// padding, and what the limit rules took from the line, go, as they do when the output is
// formatted again; a line break put in meanwhile stays, and so does what it began. A line
// that keeps its shape (-rs) keeps the indentation the limit left it: so it is read again.
void formatter::restoreblanksbefore(const lineblanks& line, position t) {
    // Only the blanks on the line now are looked up: a rule may have erased a noted one.
    for (position p = t; p != tokens.begin();) {
        --p;
        if (p->kind == whitespace && (!line.relative || !p->breaksline())) {
            auto noted =
                std::find_if(line.texts.begin(), line.texts.end(), [p](const auto& n) { return n.first == p; });
            if (noted != line.texts.end() && p->breaksline() == haslinebreak(noted->second) &&
                p->text() != noted->second)
                p->settext(noted->second);
        }
        if (p->breaksline()) break;
    }
    // A row without blanks in front of it got them as a token of their own.
    for (position p = previoustoken(t);
         p != line.before && p != tokens.end() && p->kind == whitespace && p->sequence < 0 && !p->breaksline();
         p = previoustoken(t))
        tokens.erase(p);
}

// The rows of the group as its padding found them.
std::vector<rowlayout> formatter::paddedlayout() const {
    std::vector<rowlayout> layout;
    layout.reserve(rewinds.alignrows.size());
    for (const alignrow& row : rewinds.alignrows)
        layout.push_back({row.token->sourceoffset(), row.column, row.aligned, row.runend});
    return layout;
}

// Ends the consecutive group at the current token; true when the loop was moved back.
bool formatter::endconsecutivegroup() {
    rewinds.groupended = rewinds.groupbroken = 0;
    int32_t firstrun = padconsecutiverows();
    bool rewind = rewinds.mayrewind();
    if (!rewind) {
        rewinds.alignline = 0;
        rewinds.alignop.clear();
        rewinds.alignrows.clear();
        return false;
    }
    const position start = rewinds.rewindtoken;
    const position lastrow = rewinds.alignrows.empty() ? position() : rewinds.alignrows.back().token;
    std::vector<rowlayout> padded = paddedlayout();
    rewindtosnapshot();
    if (linesparted()) {
        keepgroupsnapshot(start, lastrow);
        rewinds.regroupsettled = padded == rewinds.regrouprows;
        rewinds.regrouprows = std::move(padded);
    }
    if (firstrun != 0) alignment.aligncolumn = firstrun;
    rewinds.alignop.clear();
    return true;
}

// A line break before t while the group is laid out again parts its line so that a piece holds
// the group's operator alone where the line held more (an operator left out for reaching
// beyond the limit too), sets an operator at a line's start, or breaks a padded row's line.
bool formatter::partsgrouprow(position t) {
    if (rewinds.regroupop.empty()) return false;
    int32_t before = 0;
    bool padded = false;
    for (position p = t; p != tokens.begin();) {
        --p;
        if (p->breaksline()) break;
        if (!isregroupop(*p)) continue;
        ++before;
        padded = padded || ispaddedrow(p);
    }
    // The padding was judged on the unbroken line: the broken one may not take it.
    if (padded) return true;
    if (isregroupop(*t)) return true;
    const int32_t after = t->kind == endtoken || t->breaksline() ? 0 : groupoperatorsafter(t);
    return after == 1 || (after > 0 && before == 1);
}

// A padded row that the limit would part from its line at the operator: the padding was
// judged on the line the row had when it was noted, and a rule changed that line since. The
// row goes without its padding, as it stands when the output is read again; true when the
// blank in front of it got back its text.
bool formatter::unpadrow(position t, position before) {
    if (before->kind != whitespace) return false;
    const size_t row = paddedrowindex(t);
    if (row >= rewinds.paddedrows.size()) return false;
    const std::string& blank = rewinds.unpaddedblanks[row];
    if (blank.empty() || before->text() == blank) return false;
    before->settext(blank);
    return true;
}

// The rows were padded in the order they stand in, so a row is looked up by its offset, not
// by walking every row of a long group at every line break.
bool formatter::ispaddedrow(position t) const { return paddedrowindex(t) < rewinds.paddedrows.size(); }

// The row's place among the padded rows; their count when it is none of them.
size_t formatter::paddedrowindex(position t) const {
    const auto& rows = rewinds.paddedrows;
    const int64_t at = t->sourceoffset();
    auto first = std::lower_bound(rows.begin(), rows.end(), at,
                                  [](position row, int64_t offset) { return row->sourceoffset() < offset; });
    for (auto row = first; row != rows.end() && (*row)->sourceoffset() == at; ++row)
        if (*row == t) return static_cast<size_t>(row - rows.begin());
    // Rows out of the order of their offsets are looked for one by one.
    return rewinds.paddedrowsordered ? rows.size()
                                     : static_cast<size_t>(std::find(rows.begin(), rows.end(), t) - rows.begin());
}

bool formatter::isregroupop(const token& t) const { return t.kind == othertoken && t.text() == rewinds.regroupop; }

// The group's operators on t's line after t, counted up to two.
int32_t formatter::groupoperatorsafter(position t) {
    operatorsahead& ahead = rewinds.regroupopsahead;
    const int64_t at = t->sourceoffset();
    position p = std::next(t);
    if (operatorsaheadhold(t)) {
        int32_t kept = 0;
        for (int32_t i = 0; i < ahead.count; ++i)
            if (ahead.found[i] > at) ahead.found[kept++] = ahead.found[i];
        ahead.count = kept;
        if (!ahead.lineended) p = std::next(ahead.stop);
    } else {
        ahead.op = rewinds.regroupop;
        ahead.lineended = false;
        ahead.count = 0;
    }
    // Tokens lie in the order of their offsets (an inserted one takes the offset of the one it
    // went in front of): a walk that finds them out of order leaves nothing noted.
    int64_t previous = at;
    bool ordered = true;
    if (!ahead.lineended && ahead.count < 2) {
        for (;; ++p) {
            if (p == tokens.end() || p->kind == endtoken || p->breaksline()) {
                ahead.lineended = true;
                break;
            }
            ordered = ordered && p->sourceoffset() >= previous;
            previous = p->sourceoffset();
            if (!isregroupop(*p)) continue;
            ahead.found[ahead.count++] = p->sourceoffset();
            if (ahead.count == 2) break;
        }
        ahead.stop = p;
        ahead.stopoffset = p == tokens.end() ? token::offsetlimit : p->sourceoffset();
        ahead.last = p == tokens.end() ? &tokens.back() : nullptr;
    }
    ahead.from = ordered ? t.get() : nullptr;
    ahead.fromoffset = at;
    tokens.resetwatch(operatorsaheadwatch);
    return ahead.count;
}

// The operators the last walk noted still hold for a walk from t: t lies on the walked
// stretch, before where the walk stopped, and no token after t but blanks within the line was
// inserted, erased or given a new text since.
bool formatter::operatorsaheadhold(position t) const {
    const operatorsahead& ahead = rewinds.regroupopsahead;
    if (ahead.from == nullptr || ahead.op != rewinds.regroupop) return false;
    const int64_t at = t->sourceoffset(), edited = tokens.watchof(operatorsaheadwatch).highest;
    if (edited > at || (edited == at && std::next(t)->sourceoffset() <= at)) return false;
    if (at < ahead.fromoffset || (at == ahead.fromoffset && t.get() != ahead.from)) return false;
    if (at >= ahead.stopoffset || (ahead.last != nullptr && ahead.last != &tokens.back())) return false;
    for (int32_t i = 0; i < ahead.count; ++i)
        if (ahead.found[i] == at) return false;
    return true;
}

// Under a column limit the group is laid out again with its padding; the line breaks that the
// limit puts in then can make lines of one operator out of a line that had several, or
// part a row from its operator, and those lines are rows when the output is formatted again.
// The group's snapshot is kept so that the group can be formed again from the output lines.
void formatter::keepgroupsnapshot(position start, position lastrow) {
    if (rewinds.regroupstart != start) forgetregroups();
    rewinds.regroupstart = start;
    rewinds.regroupend = rewinds.resumetoken;
    // The line of the last row goes on after the group's end: the line breaks the limit puts
    // into it, and the indentation it takes from it at the group's end or after, are watched
    // up to its end.
    rewinds.regroupwatch = rewinds.regroupkept = 0;
    if (lastrow != position() && sameoutputline(lastrow, rewinds.resumetoken)) {
        position p = rewinds.resumetoken;
        while (p != tokens.end() && p->kind != endtoken && !p->breaksline()) ++p;
        if (p != tokens.end() && p->kind != endtoken) {
            rewinds.regroupend = p;
            rewinds.regroupwatch = 1;
            // A group of its own may begin on the rest of the line: the first one's snapshot
            // and line are kept for forming it again.
            keepregroupsnapshot();
        }
    }
    rewinds.regroupop = rewinds.alignop;
    rewinds.replaybreaks = rewinds.rowsparted;
    rewinds.rowsparted = 0;
    rewinds.cutrowlines.clear();
}

// A group is formed again while its last padding found other rows than the one before it:
// the output, read again, forms it as the last one found it. A group that keeps changing is
// given up after a few rounds.
bool formatter::mayregroup() const { return rewinds.regroups < maxregroups && !rewinds.regroupsettled; }

// -amso moves the statement at `from` to a line of its own, off the output line of a row of
// the group laid out last: read again, the row's line ends before the statement, and the
// padding was judged on the line that held it. The group is formed again from the lines as
// they are now while its snapshot is still the current one.
bool formatter::movesstatementoffrow(position from) const {
    if (rewinds.regroupop.empty() || rewinds.regroupstart == position() || rewinds.declarationsnapshot ||
        rewinds.rewindtoken != rewinds.regroupstart || rewinds.regroups >= maxregroups)
        return false;
    for (position p = from; p != tokens.begin();) {
        --p;
        if (p->breaksline()) return false;
        if (p->linedup && isregroupop(*p)) return true;
    }
    return false;
}

void formatter::forgetregroups() {
    rewinds.regroups = 0;
    rewinds.regrouprows.clear();
    rewinds.regroupsettled = 0;
}

void formatter::keepregroupsnapshot() {
    rewinds.regroupsnapshot = rewinds.rewindsnapshot;
    rewinds.regroupline = rewinds.groupline;
    rewinds.regroupkept = 1;
}

// A declaration run that takes its snapshot while a group is laid out again, before the group's
// end: the group's snapshot is kept, so the group is still formed again from the lines the
// limit made.
void formatter::keepgroupbeforedeclarationrun() {
    if (rewinds.regroupend == position() || rewinds.regroupkept || rewinds.rewindtoken != rewinds.regroupstart) return;
    keepregroupsnapshot();
}

// The snapshot stays the group's unless another took its place: a group that began on the
// watched line, or a declaration run laid out again, and then a copy was kept.
bool formatter::regroupdue(position t) const {
    return rewinds.replaybreaks > 0 && t == rewinds.regroupend && rewinds.regroupstart != position() && mayregroup() &&
           (rewinds.rewindtoken == rewinds.regroupstart || (rewinds.regroupkept && !rewinds.declarationsnapshot));
}

// The group starts again at its first row with the state of its snapshot, as on its first
// laying out: its rows are noted on the output lines, padded and laid out again.
void formatter::formgroupagain() {
    ++rewinds.regroups;
    rewinds.regroupwatch = rewinds.regroupkept = 0;
    rewinds.groupshared = position();
    rewinds.replaybreaks = 0;
    rewinds.rowsparted = 0;
    restoreblanksbefore(rewinds.groupline, rewinds.rewindtoken);
    // The line breaks that rules put in since are the text's own when the output is read
    // again: the rules that join lines of the source (-kpit, -kitt) may take them out. So is
    // the one at the current token, which ends the line the group is formed again from: the
    // limit put it there last, and a THEN after it is joined onto the line when read again.
    // Their blanks are not indentation as read, though: -rs puts such a line under its
    // statement's first word, as the rule did. The operators are no rows yet: the blank rules
    // (-co) treat them as a second run does, which finds the padding collapsed (-c) in front
    // of them.
    const position lineend = std::next(currenttoken);
    for (position p = rewinds.rewindtoken; p != lineend && p != tokens.end(); ++p) {
        p->protectedtoken = p->linedup = false;
        if (p->kind == whitespace && p->classcode == classinserted && p->breaksline()) {
            p->classcode = 0;
            sourceindentbyline[p->sequence] = rulebreakindent;
        }
    }
    // A row's line that keeps its indentation as read is read again with what the limit left it.
    for (const auto& [sequence, shift] : rewinds.cutrowlines)
        if (int32_t* kept = sourceindentbyline.find(sequence); kept && *kept != rulebreakindent)
            *kept = std::max(*kept - shift, 1);
    rewinds.cutrowlines.clear();
    lineblanks now;
    noteblanksbefore(now, rewinds.rewindtoken);
    restore(rewinds.rewindsnapshot, rewinds.rewindtoken);
    // The first row's line keeps indentation the limit took from it after the snapshot (-rs):
    // the columns measured on it before the row move with it.
    const int32_t shift = notedindentation(rewinds.groupline) - notedindentation(now);
    if (shift != 0) followrelativeshift(std::next(linestartof(currenttoken)), shift);
    rewinds.rewindtoken = rewinds.previousrewindtoken = tokens.end();
    rewinds.rewindline = 0;
    rewinds.resumetoken = tokens.end();
    rewinds.resumeline = 0;
    rewinds.alignenabled = 1;
    rewinds.alignline = 0;
    rewinds.alignrows.clear();
    rewinds.groupended = rewinds.groupbroken = 0;
}

// Switches under which a rule may part a line (the column limit, list items per line, line
// breaks before clause words).
bool formatter::linesparted() const { return s.mcs || s.mlipl > 0 || s.bus || s.bbj; }

// A rule may part t's line: one that breaks lines at items or clause words, or the column
// limit where the line reaches beyond it. Columns only grow along a line, so the walk ends
// where the limit is passed: on one long line it is not walked to its end at every operator.
bool formatter::mayparttheline(position t) {
    if (s.mlipl > 0 || s.bus || s.bbj) return true;
    if (!s.mcs) return false;
    int32_t column = tokencolumn(t);
    for (position p = t; p != tokens.end() && p->kind != endtoken && !p->breaksline(); ++p) {
        column = columnafter(*p, column);
        if (column - 1 > s.mcs) return true;
    }
    return column - 1 > s.mcs;
}

// An operator left out because another one shares its line is judged again when the column
// limit parts the two (outside any group): the state at it is kept until then.
void formatter::takesharedsnapshot(position t) {
    auto& shared = rewinds.shared[sharedkind(t->text())];
    // The first such operator of the line is the one a line break after it leaves alone.
    if (shared.token == t || (shared.token != position() && sameoutputline(shared.token, t))) return;
    take(shared.snapshot);
    noteblanksbefore(shared.line, t);
    shared.token = t;
}

// The place of an aligned operator's kind among the shared operators.
size_t formatter::sharedkind(std::string_view op) {
    if (istext(op, ":=")) return 0;
    return istext(op, "=>") ? 1 : 2;
}

// At the end of an output line: an operator that was left out because another one shared its
// source line may stand alone on it now, when a rule or the column limit parted the two, as
// it will when the output is formatted again. Outside a group the loop goes back to that
// operator (true); inside one the group is formed again once it has been laid out.
[[gnu::noinline]] bool formatter::judgeendedline() {
    if (rewinds.groupshared != position() && formgroupwithshared()) return true;
    const bool ingroup = !rewinds.alignrows.empty() && rewinds.alignenabled;
    // The shared operators in the order they stand on the line.
    std::array<position, 3> shared;
    size_t kinds = 0;
    for (const auto& kind : rewinds.shared) {
        if (kind.token == position()) continue;
        size_t at = kinds++;
        for (; at > 0 && shared[at - 1]->sourceoffset() > kind.token->sourceoffset(); --at) shared[at] = shared[at - 1];
        shared[at] = kind.token;
    }
    rewinds.forgetshared();
    if (ingroup) {
        const position single = aloneonline(kinds > 0 ? shared[0]->text() : std::string_view(rewinds.alignop));
        if (single != position() && single != rewinds.alignrows.back().token) rewinds.rowsparted = 1;
        return false;
    }
    if (rewinds.alignline != 0 || !rewinds.alignenabled) return false;
    for (size_t i = 0; i < kinds; ++i)
        if (aloneonline(shared[i]->text()) == shared[i]) {
            // Judged at this line end before, the operator was laid out again and came back
            // here alone as it was: judged again, the loop would go round for ever.
            if (rewinds.judgedshared == shared[i] && rewinds.judgedat == currenttoken) return false;
            rewinds.judgedshared = shared[i];
            rewinds.judgedat = currenttoken;
            return judgeshared(shared[i]);
        }
    return false;
}

// The one operator with that text on the output line that ends at the current token, unless
// it begins the line; the end position when there are none or more.
position formatter::aloneonline(std::string_view op) const {
    int32_t count = 0;
    position single;
    for (position p = currenttoken; p != tokens.begin();) {
        --p;
        if (p->breaksline()) break;
        if (p->kind != othertoken || p->text() != op) continue;
        ++count;
        single = previoustoken(p)->breaksline() ? position() : p;
    }
    return count == 1 ? single : position();
}

// The loop goes back to a shared operator that stands alone on its output line now.
bool formatter::judgeshared(position t) {
    const auto& shared = rewinds.shared[sharedkind(t->text())];
    // The line takes back the indentation that the limit took from it since, as it has it
    // when the output is formatted again, unless the operator then reaches beyond the limit:
    // judged there it would be left out again.
    lineblanks now;
    noteblanksbefore(now, t);
    restoreblanksbefore(shared.line, t);
    if (tokenendcolumn(t) > s.mcs) restoreblanksbefore(now, t);
    noteblanksbefore(now, t);
    restore(shared.snapshot, t);
    // The line keeps indentation the limit took from it after the snapshot (under -rs, or
    // where it would reach beyond the limit again): the columns measured on it move with it,
    // as they did when it was taken.
    const int32_t shift = notedindentation(shared.line) - notedindentation(now);
    if (shift != 0) followrelativeshift(std::next(linestartof(t)), shift);
    return true;
}

// The indentation of the line whose blanks were noted, in columns; 0 without its line start.
int32_t formatter::notedindentation(const lineblanks& line) const {
    for (const auto& [blank, text] : line.texts) {
        if (!haslinebreak(text)) continue;
        const size_t at = text.find_last_of("\r\n") + 1;
        return rowtringtocolumn(std::string_view(text).substr(at), 1) - 1;
    }
    return 0;
}

// At the end of the output line of an operator that was left out of a group for sharing its
// source line: alone on the line now, it would be a row of the group when the output is
// formatted again, so the group, ended meanwhile, is formed again from its first row. True
// when the loop was moved back there.
bool formatter::formgroupwithshared() {
    const position shared = rewinds.groupshared;
    int32_t count = 0;
    bool online = false;
    for (position p = currenttoken; p != tokens.begin();) {
        --p;
        if (p->breaksline()) break;
        if (p == shared) online = true;
        if (p->kind == othertoken && p->text() == shared->text()) ++count;
    }
    // While another such operator shares its line, a statement moved to a line of its own
    // (-amso) may still part the two: the operator waits.
    if (!online || count > 1) return false;
    rewinds.groupshared = position();
    if (count != 1 || !rewinds.alignrows.empty() || rewinds.alignline != 0 || !rewinds.alignenabled) return false;
    // A group that began after it took the snapshot's place: the kept one comes back.
    if (rewinds.rewindtoken != rewinds.groupsharedstart) {
        rewinds.rewindsnapshot = std::move(rewinds.groupsharedsnapshot);
        rewinds.groupline = std::move(rewinds.groupsharedline);
        rewinds.rewindtoken = rewinds.groupsharedstart;
    }
    if (rewinds.regroupstart != rewinds.groupsharedstart) {
        rewinds.regroupstart = rewinds.groupsharedstart;
        forgetregroups();
    }
    if (!mayregroup()) return false;
    formgroupagain();
    return true;
}

// t reaches beyond the column limit, and the limit will put it at a line's start: not where t
// stands on the output line of the group's last row, which a rule joined its line onto, and
// the limit takes the excess from the line's indentation: the two share the line then.
bool formatter::limitputsatlinestart(position t) {
    if (!s.mcs || tokenendcolumn(t) <= s.mcs) return false;
    if (rewinds.alignrows.empty()) return true;
    const position row = rewinds.alignrows.back().token;
    return tokenline(row) == tokenline(t) || !sameoutputline(row, t) || !indentationtakesexcess(t);
}

// The column limit takes what t reaches beyond it from the indentation of t's line (-aci).
bool formatter::indentationtakesexcess(position t) {
    if (!s.aci) return false;
    const position start = linestartof(t);
    const int32_t indentation = start->kind == whitespace ? rowtringtocolumn(indentationof(start), 1) - 1 : 0;
    return indentation >= tokenendcolumn(t) - s.mcs;
}

// Notes one operator of the group, or breaks the group.
void formatter::addconsecutiverow(position t) {
    std::string_view op = t->text();
    int32_t line = tokenline(t);
    if (!rewinds.alignenabled) return;
    if (rewinds.declarationsnapshot && rewinds.previousrewindtoken != rewinds.rewindtoken) return;
    if (rewinds.alignline != 0 && op != rewinds.alignop) {
        rewinds.groupbroken = 1;
        return;
    }
    // A line with a second such operator takes no part, and the run above ends there. It is
    // seen at the line's first operator, so no group waits for the line to be laid out.
    // An operator that begins its line, or that the column limit will put at a line's start,
    // lines up with nothing.
    const bool shares = operatorsharesline(t);
    if (shares || previoustoken(t)->breaksline() || limitputsatlinestart(t)) {
        if (!rewinds.alignrows.empty()) {
            rewinds.alignrows.back().runend = 1;
            // The first such operator of the line is the one a line break after it leaves alone.
            if (shares && t == currenttoken &&
                (rewinds.groupshared == position() || !sameoutputline(rewinds.groupshared, t)) && mayparttheline(t)) {
                if (rewinds.groupsharedstart != rewinds.rewindtoken || rewinds.groupshared == position()) {
                    rewinds.groupsharedsnapshot = rewinds.rewindsnapshot;
                    rewinds.groupsharedline = rewinds.groupline;
                }
                rewinds.groupshared = t;
                rewinds.groupsharedstart = rewinds.rewindtoken;
            }
        } else if (rewinds.alignline == 0 && t == currenttoken && mayparttheline(t)) {
            takesharedsnapshot(t);
        }
        return;
    }
    if (rewinds.alignline == 0) {
        rewinds.alignop = op;
        rewinds.alignline = rewinds.alignlastline = line;
        rewinds.alignbracketlevel = brackets.bracketdepth;
        if (rewinds.alignrows.empty()) {
            rewinds.rowsparted = 0;
            rewinds.forgetshared();
            rewinds.movesnapshot(t, line);
            take(rewinds.rewindsnapshot);
            if (linesparted()) noteblanksbefore(rewinds.groupline, t);
            // The group is laid out again from the start of t, which makes its own request for
            // an aligned list (-aroa) again: a line break put before t must not find it made.
            if (s.mcs && t == currenttoken)
                rewinds.rewindsnapshot.loop.alignment.alignmentrequested = rewinds.tokenstartlayout.alignmentrequested;
        }
        rewinds.alignrows.push_back({t, 0, 0, 1, line});
    } else if (rewinds.alignlastline != line || rewinds.alignrows.empty() ||
               !sameoutputline(rewinds.alignrows.back().token, t)) {
        if (brackets.bracketdepth != rewinds.alignbracketlevel) {
            rewinds.groupbroken = 1;
        } else {
            rewinds.alignlastline = line;
            rewinds.alignrows.push_back({t, 0, 0, 1, line});
        }
    }
}

// The group's only row stands on t's output line, where a rule joined t's source line onto
// it (-milipl, -kitt): read again, the two share a line and no group begins there. Where t
// reaches beyond a column limit the group is kept: the lines the limit parts it into form it
// again. A line that fits is not parted, and a group kept for it would hold the limit back from
// the lines after it while it waits, so that their operators are judged on lines the output
// does not have.
bool formatter::joinsonlyrow(position t) {
    if (!rewinds.alignenabled || rewinds.alignrows.size() != 1 || rewinds.alignop != t->text()) return false;
    if (!rewinds.mayrewind() || (s.mcs && tokenendcolumn(t) > s.mcs)) return false;
    return standsbefore(rewinds.alignrows.front().token, t);
}

// The group is given up: the loop goes back to its first row, where the rules that waited
// for the group run, and from t on it goes on as where no group began.
bool formatter::dropgroup() {
    rewinds.groupended = rewinds.groupbroken = 0;
    rewindtosnapshot();
    rewinds.alignop.clear();
    return true;
}

// The row token stands before t on t's output line.
bool formatter::sameoutputline(position row, position t) {
    size_t slot = 0;
    while (slot < rowlinewatches && rewinds.rowlines[slot].row != row.get()) ++slot;
    const bool holds =
        slot < rowlinewatches && tokens.watchof(firstrowlinewatch + slot).lowest > rewinds.rowlines[slot].knownoffset;
    if (holds && t.get() == rewinds.rowlines[slot].known) return true;
    // An edit at or before an offset is seen only where the tokens lie in the order of their
    // offsets (an inserted one takes the offset of the one it went in front of), and only a
    // token that is not a blank is sure to be seen when it goes.
    bool notable = t->kind != whitespace && row->kind != whitespace;
    int64_t previous = t->sourceoffset();
    for (position p = t; p != tokens.begin();) {
        --p;
        notable = notable && p->sourceoffset() <= previous;
        previous = p->sourceoffset();
        if (p == row || (holds && p.get() == rewinds.rowlines[slot].known)) {
            if (notable) {
                if (slot == rowlinewatches) {
                    slot = rewinds.nextrowline;
                    rewinds.nextrowline = (slot + 1) % rowlinewatches;
                }
                rewinds.rowlines[slot] = {row.get(), t.get(), t->sourceoffset()};
                tokens.resetwatch(firstrowlinewatch + slot);
            }
            return true;
        }
        if (p->breaksline()) return false;
    }
    return false;
}

// Another operator with t's text on t's source line, before or after it (generated tokens
// belong to the line of the token before them), and on its output line: a line break that a
// rule or the column limit put before t parts them, as it will when the output is read.
bool formatter::operatorsharesline(position t) const {
    const int32_t line = tokenline(t);
    auto same = [t](const token& other) { return other.kind == t->kind && other.text() == t->text(); };
    auto otherline = [line](const token& other) {
        return (other.line >= 0 && other.line != line) || other.breaksline();
    };
    for (position p = std::next(t); p != tokens.end() && !otherline(*p); ++p)
        if (same(*p)) return true;
    // Before t the output line counts: a rule joined the lines of the ones on it, which share
    // their source line when the output is read again. A row of the group joined there is left
    // out with t when the group ends.
    for (position p = t; p != tokens.begin();) {
        --p;
        if (p->breaksline()) break;
        if (!same(*p)) continue;
        const bool joined = p->line >= 0 && p->line != line;
        return !joined || rewinds.alignrows.empty() || rewinds.alignrows.back().token != p;
    }
    return false;
}

// Every token passes here: while no group is open or ending and nothing waits for this token,
// one that is no aligned operator leaves at once, and the work stays out of that quick path
// (a group, the token a rewind or regrouping waits for, an aligned operator).
bool formatter::alignconsecutive() {
    const token& t = *currenttoken;
    if (!rewinds.alignrows.empty() || rewinds.groupended || rewinds.groupbroken ||
        (rewinds.loopdone && rewinds.alignline != 0))
        return alignconsecutiveat();
    if (currenttoken == rewinds.resumetoken || currenttoken == rewinds.regroupend ||
        (!rewinds.alignenabled && rewinds.resumeline > 0 && t.line > rewinds.resumeline))
        return alignconsecutiveat();
    if (t.kind == othertoken && isalignedoperator(s, t.text())) return alignconsecutiveat();
    return false;
}

[[gnu::noinline]] bool formatter::alignconsecutiveat() {
    position t = currenttoken;
    if (t == rewinds.resumetoken || (!rewinds.alignenabled && rewinds.resumeline > 0 && t->line > rewinds.resumeline)) {
        rewinds.alignenabled = 1;
        rewinds.resumeline = 0;
    }
    if (t == rewinds.regroupend) {
        if (regroupdue(t)) {
            if (rewinds.rewindtoken != rewinds.regroupstart) {
                rewinds.rewindsnapshot = std::move(rewinds.regroupsnapshot);
                rewinds.groupline = std::move(rewinds.regroupline);
                rewinds.rewindtoken = rewinds.regroupstart;
            }
            formgroupagain();
            return true;
        }
        rewinds.regroupwatch = 0;
        rewinds.regroupend = position();
    }
    if (t->kind == othertoken && isalignedoperator(s, t->text())) {
        if (joinsonlyrow(t)) return dropgroup();
        addconsecutiverow(t);
    }
    if (!rewinds.alignrows.empty() && istext(rewinds.alignop, "=") &&
        (istext(t->text(), ";") ||
         (t->kind == identifier && clausewords.containslowered(t->text()) && !aggregategroup(t))))
        rewinds.groupbroken = 1;
    bool ends = rewinds.groupended || rewinds.groupbroken || (t->kind == endtoken && !rewinds.alignrows.empty()) ||
                (rewinds.loopdone && rewinds.alignline != 0);
    if (!ends) return false;
    if (rewinds.alignline == 0 && rewinds.alignrows.empty()) {
        rewinds.groupended = rewinds.groupbroken = 0;
        return false;
    }
    return endconsecutivegroup();
}
