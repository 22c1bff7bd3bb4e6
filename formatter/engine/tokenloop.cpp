// The token loop: every token passes the per-token rules in a fixed order. A rule may send
// the loop to the end-of-token steps, or make it start the current token again.
#include "formatter.h"
#include "operatorwords.h"
#include "wordset.h"
#include "globals.h"
#include "support.h"

#include <iterator>

namespace {

// Loop steps allowed per token before the file is given up as a runaway.
constexpr int64_t stepspertoken = 50;
constexpr int64_t spareloopsteps = 1000;

}  // namespace

void formatter::runtokenloop() {
    loopsteps = 0;
    // Steps for every token of the text: those made on demand, and one for each byte still to
    // tokenize, which makes at most one token.
    loopbudget = stepspertoken * (tokens.size() - tokensmadeondemand()) + spareloopsteps;
    currenttoken = tokens.begin();
    while (currenttoken != loopend) {
        if (++loopsteps > loopbudget + stepspertoken * tokensmadeanduntokenizedbytes())
            die("Internal error: formatting did not come to an end at " + s.inputfilealias + " line " +
                numtostring(tokenline(currenttoken)) + "\n");
        if (currenttoken->breaksline()) {
            forgetstashbefore(currenttoken);
            if (windowopen && currenttoken->sourceoffset() >= nextletgo) letgobehind();
        } else if (windowopen && currenttoken->sourceoffset() >= nextletgo + windowstride &&
                   (statement.statementstate == 2 || betweenlistitems())) {
            // No line break for long: a line of many statements, or of a long list.
            letgowithinline();
        }
        if (processtoken() == afterstep::advance) ++currenttoken;
    }
}

// Most rules concern a few kinds of token, a keyword class or a switch: each is asked only
// of the tokens that it may act on, as its own first test tells.
formatter::afterstep formatter::processtoken() {
    currentword = currenttoken->text();
    if (s.mcs) savetokenstartlayout();
    // Directive words and their conditions pass only case, columns and their own rules.
    directivepath = (directives.directivetext != 0 || (!currentword.empty() && currentword[0] == '$')) && indirective();
    if (directivepath) {
        notedirective();
    } else {
        if (blocks.blocklevel == 0) notesqlplusstart();
        if (s.w && outputline.spacingallowed == 1) warnmultilineliteral();
        if (statement.statementcountdown == 1) notestatementstart();
        if (statement.insqlplusline == 0 && endsinput(currenttoken->kind)) checkendofinput();
        if (statement.insqlplusline == 1 && sqlplusline()) return afterstep::advance;
        if (!isinsignificant(currenttoken->kind)) advancestatementstate();
        if (currenttoken->classcode != 0) blockwordasname();
    }

    // Only words have a case: other tokens are not asked.
    if (currenttoken->kind == identifier || currenttoken->kind == keywordtoken) applywordcase();
    if (!directivepath) driverrules();
    trackcolumns();
    if (directivepath) return directivetoken();
    if (currenttoken->kind == whitespace) collapseblanks();
    if (statement.indeclarations && currenttoken->kind == identifier) registerdeclaredname();
    if (currenttoken->classcode != 0) sqlstatementstart();
    if (aligndeclarations()) return afterstep::restart;
    alignselects();
    if (s.bus) breakstatements();
    if (s.plouwh) putlogicalunder();
    if (istext(currentword, ",")) breaklongitemlists();
    if (s.pcr && putcommasright()) return afterstep::restart;
    bracketlistcolumns();
    if (s.lt) collecttablenames();
    if (currentword.size() == 6 && isword(currentword, "create") && createheader()) return endoftoken();  // six bytes
    auto ofclass = [this](auto... classes) { return ((currenttoken->classcode == classes) || ...); };
    // Most tokens are of no keyword class: the header rules are not asked of them.
    if (currenttoken->classcode != 0) {
        if (ofclass(classis, classas)) keepisastogether();
        if (ofclass(classpackage)) packageheader();
        if (ofclass(classprocedure, classfunction, classtrigger)) subprogramheader();
    }
    // A statement ends at ";", THEN, ELSE or LOOP; a "," may end a list of assignments.
    if (istext(currentword, ";") || istext(currentword, ",") || ofclass(classloop, classthen, classelse))
        endofstatement(1);
    if (s.str && blocks.blocklevel >= 1)
        printtraceline(blocks.blocklevel - 1, blocks.blockstack.at(blocks.blocklevel).blockname, currenttoken);
    if (blocks.thenexpected && currenttoken->classcode == classthen) blocks.thenexpected = 0;
    else if (blocks.loopexpected && currenttoken->classcode == classloop) blocks.loopexpected = 0;
    keepthentogether();
    if (currenttoken->classcode != 0) openblock(1);
    if (!isinsignificant(currenttoken->kind)) {
        if (!istext(statement.lastvalue, "novalue")) statement.lastvalue = "novalue";
        statement.lastvaluecount = 0;
        blocks.afterend = 0;
    }

    // Blanks are laid out around operators, brackets, commas, AND, OR and NOT only.
    if (mayspaceword(currentword)) removeoperatorblanks();
    if (mayspaceword(currentword)) addoperatorblanks();

    if (currenttoken->text().size() == 1) bracketrule(1);  // a bracket
    if (alignconsecutive()) return afterstep::restart;
    slashatlevelzero();
    if (closeblock(1)) return endoftoken();
    if (s.ct) registerdeclaration();
    if (beginline()) return afterstep::restart;
    sqlplusendsstatement();

    if (alignment.processingalignedlist == 1) endalignedlist();
    if (outputline.atlinestart) indentnormal();
    return endoftoken();
}

formatter::afterstep formatter::endoftoken() {
    // Where a statement, or a block's or routine's head, ended the next word starts a
    // statement (also after the LOOP of a FOR or WHILE): the count set at the end must
    // outlast the token that set it. Directives count for nothing.
    if (!directivepath) {
        if (statement.statementstate == 2 || currenttoken->classcode == classloop) statement.statementcountdown = 1;
        else if (!isinsignificant(currenttoken->kind) && statement.statementcountdown > 0)
            --statement.statementcountdown;
    }
    // The line's columns and the layout pass serve the column limit only.
    if (!s.mcs) return afterstep::advance;
    return endoftokenwithinlimit();
}

// Every token passes endoftoken; the work for the column limit stays out of that quick path.
[[gnu::noinline]] formatter::afterstep formatter::endoftokenwithinlimit() {
    trackpreviouscolumns();
    return layoutpass() ? afterstep::restart : afterstep::advance;
}

// The driver's own bookkeeping after the case rule: line-break removal, assignments and
// the column of a BETWEEN whose AND goes under it.
void formatter::driverrules() {
    if (s.rael) {
        outputline.linebreakstate = 2;
        outputline.removelinebreaks = 1;
    }
    if (istext(currentword, ":=")) statement.assignmentseen = 1;
    if (s.plouwh && currenttoken->classcode == classbetween) {
        statement.andcolumn = tokencolumn(currenttoken) + static_cast<int32_t>(currentword.size()) - 1;
        statement.andcolumntoken = currenttoken;
    }
    if (statement.andcolumn >= 0 && currenttoken->classcode == classand) statement.andcolumn = -1;
}

namespace {

// REM, REMARK, PROMPT and their short forms: commands whose text no rule may touch.
bool isremarkorprompt(std::string_view word) {
    if (word.size() < 3 || word.size() > 6) return false;
    const lowered lower(word);
    std::string_view w = lower.view();
    return std::string_view("remark").starts_with(w) || std::string_view("prompt").starts_with(w);
}

// The last token of a command line continues it: a "-", or a quote, quoted name or comment
// cut at the line's end whose text ends in "-" and blanks.
bool endsinhyphen(const token& last) {
    std::string_view text = last.text();
    if (last.kind == stringliteral || last.kind == qquoteliteral || last.kind == blockcomment ||
        last.kind == doublequotedname) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text.size() > 1 && text.back() == '-';
    }
    return text == "-";
}

}  // namespace

// A SQL*Plus command can start a line outside every block and statement. A REM or PROMPT
// line is one outside blocks, brackets and SQL statements even after a statement that did
// not end (a command unknown to the rules, a GRANT ended by "/" only).
void formatter::notesqlplusstart() {
    // A line that a command runs on to (DOC text, a Java or JavaScript source, a line after a
    // final "-") starts nothing: its first word is the command's text, whatever it looks like.
    if (statement.insqlplusline == 1) return;
    if (currenttoken == tokens.begin() || blocks.blocklevel != 0) return;
    position before = std::prev(currenttoken);
    if (before->kind != whitespace || !before->breaksline()) return;
    // An empty line ends what SQL*Plus holds of a command it does not know.
    if (statement.unendedcommand && emptylinesince(currenttoken)) statement.unendedcommand = 0;
    const bool remark = currenttoken->kind == identifier && brackets.bracketdepth == 0 && statement.sqlstatement == 0 &&
                        isremarkorprompt(currenttoken->text());
    if (!remark && (statement.sqlpluspossible != 1 || statementinprogress() || statement.indeclarationpart != 0))
        return;
    // @file and @@file run a script, $ and ! run a host command: commands that the word set
    // cannot hold.
    const std::string_view text = currenttoken->text();
    const bool symbol =
        currenttoken->kind == othertoken && (startswith(text, "@") || istext(text, "$") || istext(text, "!"));
    if (currenttoken->kind != identifier && !symbol) return;
    const bool known = remark || symbol || tables().sqlpluscommands.containslowered(text);
    const bool unknown = !known && unknowncommandline();
    const foreigntext foreign = known || unknown ? foreigntext::none : foreignsourcetext();
    if (known || unknown || foreign != foreigntext::none) {
        statement.sqlplusstatement = 1;
        statement.insqlplusline = 1;
        statement.sqlpluscommand = currentword;
        statement.encodedtext = foreign == foreigntext::encoded;
        // SQL*Plus sends a line it does not know to the database: a SQL statement it holds.
        if (unknown) statement.unendedcommand = 1;
        if (isword(text, "set")) notesqlplussettings(currenttoken);
    } else {
        statement.sqlpluspossible = 0;
    }
}

// An empty line ends a SQL statement for SQL*Plus while SQLBLANKLINES is OFF. Where a
// SQL*Plus command follows it, the statement ends there for the rules too, as at a "." line,
// and the command keeps its text. So does the line end after a SQLTERMINATOR other than ";".
void formatter::sqlplusendsstatement() {
    // Only a line end can end a statement here: most tokens leave at once.
    if (currenttoken->kind != whitespace || !currenttoken->breaksline()) return;
    if (!emptylineends(currenttoken) && !terminatorends(currenttoken)) return;
    endscriptstatement();
    statement.sqlpluspossible = 1;
}

// The line break t ends a line whose last token is the terminator SET SQLTERMINATOR gave.
bool formatter::terminatorends(position t) const {
    if (statement.sqlterminator == 0 || t->kind != whitespace || !t->breaksline() || t == tokens.begin()) return false;
    if (brackets.bracketdepth != 0 || !statementinprogress()) return false;
    position last = std::prev(t);
    if (last != tokens.begin() && last->kind == whitespace && !last->breaksline()) last = std::prev(last);
    if (last->kind != othertoken || last->text() != std::string_view(&statement.sqlterminator, 1)) return false;
    return blocks.blocklevel == 0 && !statement.scriptunit;
}

bool formatter::emptylineends(position t) const {
    if (t->kind != whitespace || !t->breaksline() || brackets.bracketdepth != 0 || !statementinprogress()) return false;
    position next = std::next(t);
    if (next == tokens.end() || next->kind != whitespace || !next->breaksline()) return false;
    // Only the first line end of a run of empty lines looks for the word after the run: the
    // others would find the same word, and each walking the run would make a long run
    // quadratic.
    if (t != tokens.begin()) {
        const position before = std::prev(t);
        if (before->kind == whitespace && before->breaksline()) return false;
    }
    return sqlstatementopen() && commandorunitfollows(next);
}

// The statement ends at t for SQL*Plus, and so for the rules: a "/" or "." line, an empty
// line that a command follows, or the end of a line after the SQLTERMINATOR, at level 0.
bool formatter::endsscriptstatement(position t) const {
    if (blocks.blocklevel != 0) return false;
    return isterminatorline(t) || emptylineends(t) || terminatorends(t);
}

// The first word after t begins a line and a SQL*Plus command or a PL/SQL unit, which SQL*Plus
// reads as what comes after the statement the empty line ended.
bool formatter::commandorunitfollows(position t) const {
    // Real scripts put a few comments and empty lines between a statement and the command
    // after it. Past a thousand the statement is taken to go on: runs of empty lines parted by
    // comments would otherwise each walk all the comments after them.
    constexpr int32_t insignificantlimit = 1000;
    position word = t;
    for (int32_t count = 0; word != tokens.end() && isinsignificant(word->kind); ++word)
        if (++count > insignificantlimit) return false;
    if (word == tokens.end() || word->kind == endtoken) return false;
    position before = std::prev(word);
    if (before->kind != whitespace || !before->breaksline()) return false;
    return ((word->kind == identifier || word->kind == othertoken) && knowncommand(word->text())) ||
           beginsplsqlunit(word);
}

// REM, PROMPT, HOST, $, !, @, @@, START and DOC: commands whose line is text of its own.
bool formatter::freetextcommand(std::string_view word) const {
    static constexpr std::string_view commands[] = {"ho", "host", "sta", "start", "doc", "document"};
    return isremarkorprompt(word) || startswith(word, "@") || istext(word, "$") || istext(word, "!") ||
           iswordamong(word, commands);
}

// A word of the command set, REM or PROMPT, @, @@, $ or !.
bool formatter::knowncommand(std::string_view word) const {
    return tables().sqlpluscommands.containslowered(word) || isremarkorprompt(word) || startswith(word, "@") ||
           istext(word, "$") || istext(word, "!");
}

// SET SQLBL[ANKLINES] ON or OFF, and SET SQLT[ERMINATOR] with a character, ON or OFF, among
// the settings of a SET line.
void formatter::notesqlplussettings(position setword) {
    for (position p = std::next(setword); p != tokens.end() && p->kind != endtoken && !p->breaksline(); ++p) {
        if (p->kind != identifier) continue;
        const lowered word(p->text());
        const std::string_view name = word.view();
        const bool blanklines = name.size() >= 5 && std::string_view("sqlblanklines").starts_with(name);
        const bool terminator = name.size() >= 4 && std::string_view("sqlterminator").starts_with(name);
        position value = nextonsameline(std::next(p));
        if (value == tokens.end() || value->breaksline() || value->kind == endtoken) continue;
        if (blanklines && value->kind == identifier) statement.sqlblanklines = isword(value->text(), "on") ? 1 : 0;
        // ";" is the terminator the rules know already; ON gives it back.
        if (terminator)
            statement.sqlterminator =
                value->kind == othertoken && value->text().size() == 1 && value->text() != ";" ? value->text()[0] : 0;
    }
}

// SQL*Plus holds a SQL statement that an empty line ends (while SQLBLANKLINES is OFF): a
// statement at level 0 that no ";", "/" or "." ended yet and no PL/SQL unit, or a line of a
// command SQL*Plus does not know.
bool formatter::sqlstatementopen() const {
    if (statement.sqlblanklines || blocks.blocklevel != 0) return false;
    if (statement.unendedcommand) return true;
    return statementinprogress() && !statement.scriptunit;
}

// DECLARE, BEGIN, CREATE ... FUNCTION, PROCEDURE, PACKAGE, TRIGGER, TYPE, LIBRARY, JAVA or MLE
// MODULE,
// and WITH FUNCTION or PROCEDURE: SQL*Plus reads them up to a "/" line, empty lines and all.
bool formatter::beginsplsqlunit(position first) const {
    if (first == tokens.end() || first->kind == endtoken) return false;
    const std::string_view word = first->text();
    if (isword(word, "declare") || isword(word, "begin")) return true;
    static constexpr std::string_view options[] = {"or",      "replace", "editionable", "noneditionable", "force",
                                                   "noforce", "and",     "resolve",     "compile",        "public"};
    static constexpr std::string_view units[] = {"function", "procedure", "package", "trigger",
                                                 "type",     "library",   "java"};
    position next = nextsignificant(std::next(first));
    if (isword(word, "with"))
        return next != tokens.end() && (isword(next->text(), "function") || isword(next->text(), "procedure"));
    if (!isword(word, "create")) return false;
    // Its options are a few words at most.
    constexpr int32_t optionwords = 8;
    for (int32_t count = 0; count < optionwords && next != tokens.end() && next->kind != endtoken;
         ++count, next = nextsignificant(std::next(next))) {
        if (iswordamong(next->text(), units)) return true;
        if (isword(next->text(), "mle")) {
            position kind = nextsignificant(std::next(next));
            return kind != tokens.end() && isword(kind->text(), "module");
        }
        if (!iswordamong(next->text(), options)) return false;
    }
    return false;
}

// An empty line (nothing but blanks on it) stands between the last word before t and t.
bool formatter::emptylinesince(position t) const {
    bool linebreak = false, blanksonly = false;
    position p = t;
    while (p != tokens.begin()) {
        --p;
        if (p->kind == whitespace) {
            if (!p->breaksline()) continue;
            // Walking back: the line after this break held blanks only up to the next break.
            if (linebreak && blanksonly) return true;
            linebreak = blanksonly = true;
        } else if (isinsignificant(p->kind)) {
            blanksonly = false;
        } else {
            break;
        }
    }
    return false;
}

// A line that begins with a word no statement begins with (LOAD t t.csv) is a script command
// the rules do not know: no reserved word, no keyword, and nothing on the line (";", ":=",
// "(", "=>", a final "," or a quote that runs on) that would make it a statement or a
// declaration.
bool formatter::unknowncommandline() const {
    const position word = currenttoken;
    if (word->classcode != 0 || tables().reservedwords.containslowered(word->text())) return false;
    position next = std::next(word);
    if (next == tokens.end() || next->kind != whitespace || next->breaksline()) return false;
    position last = word;
    for (position p = next; p != tokens.end() && p->kind != endtoken && !p->breaksline(); ++p) {
        if (p->kind == singlelinecomment || p->kind == blockcomment) break;
        const std::string_view text = p->text();
        if (istext(text, ";") || istext(text, ":=") || istext(text, "(") || istext(text, "=>")) return false;
        if (p->kind == lonesinglequote || p->kind == lonedoublequote || p->kind == qquoteopener) return false;
        position after = std::next(p);
        if (after != tokens.end() && after->sequence == p->sequence + 1) return false;  // a literal runs on
        if (p->kind != whitespace) last = p;
    }
    return !istext(last->text(), ",");
}

// CREATE ... JAVA SOURCE ... AS (or IS) with the Java text after it, CREATE ... MLE MODULE ...
// AS with JavaScript after it, a function or procedure whose AS is followed by MLE LANGUAGE
// and code between delimiters of its own choosing ({{ ... }}), and a unit the wrap utility
// encoded (CREATE ... PACKAGE BODY name WRAPPED and its encoded lines), which end at a line of
// "/": none is PL/SQL (their case, their "==" and "//" mean something, and an encoded line is
// only data), so the whole statement is kept as it is, as a command the rules do not know is.
// A source read from a file or a LOB (USING) is a statement like any other, and so is inline
// code in a quote, which the quote keeps.
formatter::foreigntext formatter::foreignsourcetext() const {
    if (!isword(currenttoken->text(), "create")) return foreigntext::none;
    static constexpr std::string_view header[] = {"or", "replace", "and",    "resolve",     "compile",       "noforce",
                                                  "if", "not",     "exists", "editionable", "noneditionable"};
    static constexpr std::string_view wrappable[] = {"package", "type", "procedure", "function", "library"};
    position word = nextsignificant(std::next(currenttoken));
    // Up to the AS or IS of the header: its name, AUTHID, a RESOLVER list, LANGUAGE and VERSION
    // are a few words.
    constexpr int32_t headerwords = 64;
    enum { options, kind, source } at = options;
    bool module = false;
    for (int32_t count = 0; count < headerwords && word != tokens.end() && word->kind != endtoken;
         ++count, word = nextsignificant(std::next(word))) {
        const std::string_view text = word->text();
        if (at == options) {
            if (isword(text, "java") || isword(text, "mle")) {
                module = isword(text, "mle");
                at = kind;
            } else if (iswordamong(text, wrappable)) {
                if (wrappedunit(word)) return foreigntext::encoded;
                const bool subprogram = word->classcode == classfunction || word->classcode == classprocedure;
                return subprogram && inlinemlecode(word) ? foreigntext::code : foreigntext::none;
            } else if (!iswordamong(text, header)) {
                return foreigntext::none;
            }
        } else if (at == kind) {
            if (!isword(text, module ? "module" : "source")) return foreigntext::none;
            at = source;
        } else if (isword(text, "as") || (!module && isword(text, "is"))) {
            return foreigntext::code;
        } else if (isword(text, "using") || istext(text, ";") || istext(text, "/")) {
            return foreigntext::none;
        }
    }
    return foreigntext::none;
}

// After PACKAGE, TYPE, PROCEDURE, FUNCTION or LIBRARY: BODY for the body of a package or a
// type, IF NOT EXISTS, the name with its schema if given (app.pkg, "App"."Pkg"), and WRAPPED.
// The lines after it are the wrap utility's encoding of the unit. A unit named WRAPPED is
// PL/SQL: its name is followed by IS or AS.
bool formatter::wrappedunit(position kind) const {
    auto after = [this](position p) { return nextsignificant(std::next(p)); };
    position word = unitname(kind);
    // The schema and the name are one word, or two around a ".".
    for (int32_t part = 0; part < 2; ++part) {
        if (word == tokens.end() ||
            (word->kind != identifier && word->kind != keywordtoken && word->kind != doublequotedname))
            return false;
        word = after(word);
        if (word == tokens.end() || !istext(word->text(), ".")) break;
        word = after(word);
    }
    return word != tokens.end() && (word->kind == identifier || word->kind == keywordtoken) &&
           isword(word->text(), "wrapped");
}

// The header of a function or procedure ends in AS (or IS) MLE LANGUAGE name, ENV env and PURE
// if given, and then code between delimiters that are no quote.
bool formatter::inlinemlecode(position keyword) const {
    auto after = [this](position p) {
        return p == tokens.end() || p->kind == endtoken ? p : nextsignificant(std::next(p));
    };
    int32_t depth = 0;
    position word = after(keyword);
    for (; word != tokens.end() && word->kind != endtoken; word = after(word)) {
        const std::string_view text = word->text();
        if (istext(text, "(")) ++depth;
        else if (istext(text, ")")) --depth;
        else if (istext(text, ";") || isslashline(word)) return false;
        else if (depth == 0 && (isword(text, "as") || isword(text, "is"))) break;
    }
    word = after(word);
    if (word == tokens.end() || !isword(word->text(), "mle")) return false;
    word = after(word);
    if (word == tokens.end() || !isword(word->text(), "language")) return false;
    word = after(word);  // the language
    if (word == tokens.end() || (word->kind != identifier && word->kind != keywordtoken)) return false;
    word = after(word);
    if (word != tokens.end() && isword(word->text(), "env")) word = after(after(word));
    if (word != tokens.end() && isword(word->text(), "pure")) word = after(word);
    if (word == tokens.end() || word->kind == endtoken) return false;
    const int32_t k = word->kind;
    return k != stringliteral && k != qquoteliteral && k != qquoteopener && k != lonesinglequote &&
           !istext(word->text(), ";");
}

// Nothing but blanks follows t on its line.
bool formatter::alonebeforelinebreak(position t) const {
    position p = nextonsameline(std::next(t));
    return p == tokens.end() || p->kind == endtoken || p->breaksline();
}

// Inside a SQL*Plus line. True when the current token gets no rules: every token of the line
// and the line breaks inside a continued command.
bool formatter::sqlplusline() {
    position t = currenttoken;
    // In a remark, a prompt, a host command, a script's name and its arguments, DOC text and
    // a wrapped unit's encoded lines, "/*" and a double quote are text; other lines may hold
    // SQL (a line SQL*Plus does not know, a buffer edit) or Java, whose comments and quoted
    // names are theirs.
    // Asked only of the tokens it concerns: the lines of a long command or source are many.
    auto commandtext = [this] { return statement.encodedtext || freetextcommand(statement.sqlpluscommand); };
    if (t->kind == doublequotedname && t->breaksline() && commandtext()) {
        // A double quote in the line (PROMPT Use "Name) must not run into the lines after it.
        retokenizeafterquote(t);
        loopend = std::prev(tokens.end());
        loopbudget += stepspertoken * tokensadded;
        return true;
    }
    if (!t->breaksline()) {
        // Nor a quote or comment opener (PROMPT Don't, HOST rm /tmp/x/*).
        position after = std::next(t);
        if ((t->kind == stringliteral || t->kind == qquoteliteral || (t->kind == blockcomment && commandtext())) &&
            after != tokens.end() && after->sequence == t->sequence + 1 && after->breaksline()) {
            retokenizeafter(t);
            loopend = std::prev(tokens.end());
            loopbudget += stepspertoken * tokensadded;
        }
        return true;
    }
    std::string command = lc(statement.sqlpluscommand);
    bool ends = true;
    if (istext(command, "doc") || istext(command, "document")) {
        // The "#" line that ends the text is the text's last: the command ends after it.
        position after = std::next(t);
        if (after != tokens.end() && istext(after->text(), "#")) statement.sqlpluscommand = "#";
        ends = false;
    } else if (istext(command, "create")) {
        // A Java or JavaScript source or a wrapped unit goes on up to the line of a "/" alone.
        position after = std::next(t);
        ends = after != tokens.end() && istext(after->text(), "/") && alonebeforelinebreak(after);
    } else if (istext(command, "xquery")) {
        // So does an XQuery (its words and paths are case and blank sensitive), or up to a "."
        // line; a "-" continues none of its lines.
        position after = std::next(t);
        ends = after != tokens.end() && (istext(after->text(), "/") || istext(after->text(), ".")) &&
               alonebeforelinebreak(after);
    } else {
        // A "-" at the end of a command line (blanks may follow it) continues the command,
        // also where it ends a quote cut at the line's end (PROMPT That's all -).
        position last = t == tokens.begin() ? t : std::prev(t);
        if (last != tokens.begin() && last->kind == whitespace && !last->breaksline()) last = std::prev(last);
        ends = last == t || !endsinhyphen(*last);
    }
    if (!ends) return true;  // a continued line keeps its indentation too
    statement.insqlplusline = 0;
    statement.encodedtext = 0;
    statement.sqlpluspossible = 1;
    statement.scriptstart = 1;
    // The rules see the line break, but none may join the next line to the command.
    outputline.sqlpluslineend = t;
    return false;
}

void formatter::warnmultilineliteral() {
    position t = currenttoken;
    if (t->kind != stringliteral || startswith(t->text(), "'") || t == tokens.begin()) return;
    if (!startswith(std::prev(t)->text(), "'")) return;
    printout(messages, "Warning: quote spans multiple lines starting at line " + numtostring(tokenline(t)) + " col " +
                           numtostring(t->column) + " in " + s.inputfilealias + "\n");
}

void formatter::notestatementstart() {
    statement.statementstarttoken = currenttoken;
    statement.statementstartposition = outputline.tokenposition;
    statement.statementstartdepth = brackets.bracketdepth;
    if (outputline.linebreakstate == 2) {
        position first = nextpastinlineblanks(currenttoken);
        if (first != tokens.end() && first->kind != singlelinecomment && first->kind != whitespace) {
            // Only a rule that keeps an empty line has anything to do once a line break comes
            // before the word: one that only removes empty lines (-rael notes one at every
            // token) must not take the place of the kept one that a block before noted.
            if (outputline.keeplinebreak) {
                rewinds.droppedlinebreakrule = {outputline.keeplinebreak, outputline.removelinebreaks};
                rewinds.droppedbeforeword = {first, outputline.keeplinebreak, outputline.removelinebreaks};
            }
            outputline.linebreakstate = outputline.keeplinebreak = outputline.removelinebreaks = 0;
        }
    }
    // The blanks and comments in front of the first word are passed; the word decides.
    if (isinsignificant(currenttoken->kind)) return;
    notestatementlayout();
    matchconditionalswitches(currenttoken);
}

// The -ifs keyword tree is walked with the statement's first significant words; the block
// of the node where the walk stops applies to the statement.
void formatter::matchconditionalswitches(position start) {
    if (s.ifskeywords.empty()) return;  // no -ifs
    const std::map<std::string, ifsnode>* level = &s.ifskeywords;
    const ifsnode* reached = nullptr;
    for (position word = nextsignificant(start); word != tokens.end() && word->kind != endtoken;
         word = nextsignificant(std::next(word))) {
        auto found = level->find(lc(word->text()));
        if (found == level->end()) break;
        reached = &found->second;
        level = &reached->children;
    }
    if (!reached || reached->index == -1) return;
    int32_t index = reached->index;
    savedsettings.push_back(s);
    applyifsblock(s, index);
    forgetindentsums();
}

void formatter::endalignedlist() {
    if (alignment.processingalignedlist != 1 || tokenline(currenttoken) > alignment.endalistcomma) return;
    std::string indentation = indentline(blocks.blocklevel, s.ni);
    position before = previoustoken(currenttoken);
    if (s.in && currenttoken != tokens.begin()) {
        // Every line break and the blanks after it become the line break and indentation.
        reindentbreaks(before, linebreaktext + indentation);
    } else if (!s.in && before != tokens.end() && before == outputline.linestarttoken && before->kind == whitespace) {
        // A line that starts inside a literal has no blanks of its own to give back.
        before->settext(outputline.linestarttext);
    }
    alignment.processingalignedlist = 0;
    if (alignment.alistlevel > 0) --alignment.alistlevel;
}
