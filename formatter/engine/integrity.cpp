// The integrity check: the result may differ from the input only in whitespace and letter
// case; literals and quoted names stay byte for byte, and single-line comments end lines.
#include "charsets.h"
#include "dumppath.h"
#include "formatter.h"
#include "integrity.h"
#include "pagememory.h"
#include "replacefile.h"
#include "support.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// The bytes that "\s" matches: blank, TAB, LF, VT, FF and CR.
bool iswhitespacebyte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string withoutwhitespace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!iswhitespacebyte(c)) kept += c;
    return kept;
}

// Writes a dump through a new file beside it that then takes its name, so that a link or a
// file of someone else's standing at the name in a shared folder is never written through,
// and nothing is left behind when the run is ended on the way.
bool writedump(const std::string& path, const std::string& text) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int folder = opendirectory(slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash));
    if (folder < 0) return false;
    bool written = false;
    {
        temporaryfile dump(folder, name);
        written = dump.fd() >= 0 && dump.write(text) && dump.putinplace(name, false);
    }
    const int error = errno;
    ::close(folder);
    errno = error;
    return written;
}

}  // namespace

// The leading token holds no source text; the line break put before the first line's
// indentation is taken out again, so that the token list spells the output.
void formatter::clearleadingtoken() {
    if (tokens.empty()) return;
    tokens.begin()->settext("");
    if (!leadingbreakadded || leadingtaken) return;
    position first = std::next(tokens.begin());
    // Only blanks got the line break; a comment that took their place keeps its own.
    if (first == tokens.end() || first->kind != whitespace) return;
    std::string kept;
    for (char c : first->text())
        if (c != '\r' && c != '\n') kept += c;
    first->settext(kept);
}

// True when only blanks, and then a line break or the end of the text, follow the token.
bool formatter::endsitsline(position comment) const {
    for (position p = std::next(comment); p != tokens.end(); ++p) {
        if (p->text().empty()) continue;
        if (p->kind != whitespace) return false;
        if (p->breaksline()) return true;
    }
    return true;
}

namespace {

const std::array<bool, 256> whitespacebytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = iswhitespacebyte(static_cast<char>(c));
    return table;
}();

}  // namespace

integritywalk::integritywalk(const formatter& checked, std::string_view tokenized, bool joining)
    : join(joining),
      f(checked),
      original(tokenized),
      next(reinterpret_cast<const unsigned char*>(tokenized.data())),
      end(next + tokenized.size()),
      set(checked.textcharset()) {}

// The token breaks what no rule may change: a literal or quoted name that is not byte for
// byte the text it was read from, or that stands out of order; a single-line comment that no
// longer ends its line. A token from a tail tokenized again is read from that tail.
bool integritywalk::literalfaults(position p, std::string_view text) {
    if (p->kind == singlelinecomment) return !f.endsitsline(p);
    const int64_t offset = p->sourceoffset();
    const int64_t tailbase = f.lasttokenizedbase();
    std::string_view from = offset >= tailbase ? f.lasttokenizedtext() : original;
    const int64_t at = offset >= tailbase ? offset - tailbase : offset;
    if (offset <= previous || at < 0 || static_cast<size_t>(at) + text.size() > from.size() ||
        from.compare(static_cast<size_t>(at), text.size(), text) != 0)
        return true;
    previous = offset;
    return false;
}

// A piece that is not the text's own bytes, compared a byte at a time.
void integritywalk::comparebytes(std::string_view piece) {
    for (unsigned char c : piece) {
        if (whitespacebytes[c]) continue;
        while (next != end && whitespacebytes[*next]) ++next;
        if (next == end || (*next != c && set.lower(*next) != set.lower(c))) {
            differs = true;
            return;
        }
        ++next;
    }
}

bool integritywalk::sametext() {
    while (next != end && whitespacebytes[*next]) ++next;
    return !differs && next == end;
}

// Compares the stripped input with the stripped result, and checks the literals and
// comments in the same walk over the tokens; ends the file on a difference. The last end
// token is left out of the comparison. The tokens the loop let go of were taken already.
void formatter::checkintegrity() {
    if (!integrity) integrity = newintegritywalk(false);
    position last = tokens.empty() ? tokens.end() : std::prev(tokens.end());
    // Room for the rest, and a byte-order mark put in front later: the text is never
    // moved to a larger buffer, which would hold both copies at once.
    constexpr size_t markroom = 8;
    if (integrity->join) {
        // Pages are filled in ahead for a text joined here at once, and as it grows for one
        // joined on the way.
        const size_t joined = integrity->joined.size();
        reservetext(integrity->joined, joined + static_cast<size_t>(tokens.textbytes()) + markroom,
                    joined == 0 ? SIZE_MAX : 0);
    }
    for (position p = tokens.begin(); p != tokens.end(); ++p) integrity->take(p, p != last);
    integrity->flush();
    outputjoined = integrity->join;
    if (outputjoined) joinedoutput = std::move(integrity->joined);
    if (integrity->literalskept() && (textchanged || integrity->sametext())) return;

    // The stripped texts go to the excerpts and the dumps.
    std::string result = outputjoined ? std::move(joinedoutput) : jointokentexts(tokens.begin(), last);
    outputjoined = false;
    std::string().swap(joinedoutput);
    std::string strippedsource = withoutwhitespace(sourcetext);
    std::string strippedresult = withoutwhitespace(result);
    const textcomparison difference = firstdifference(textcharset(), strippedsource, strippedresult);
    const bool contentdiffers = !difference.equal && !textchanged;
    if (!contentdiffers && integrity->literalskept()) return;

    int64_t around = 0;
    if (contentdiffers) {
        around = difference.position;
    } else {
        for (char c : std::string_view(result).substr(0, static_cast<size_t>(integrity->faultoffset())))
            if (!iswhitespacebyte(c)) ++around;
    }
    reportintegrityfailure(around, strippedsource, strippedresult);
}

// The walk for this text; the plain output with no header to put before it is joined on the
// way when it is large (smaller ones, where the program's own fixed memory weighs most, are
// written from the tokens and keep their memory peak low) or when tokens are let go of.
std::unique_ptr<integritywalk> formatter::newintegritywalk(bool lettinggo) {
    const bool join = !s.html && !s.pl && !s.plo && (lettinggo || sourcetext.size() >= joinedoutputfrom);
    return std::make_unique<integritywalk>(*this, sourcetext, join);
}

// The excerpts around the difference, the dumps of both stripped texts, and the end.
void formatter::reportintegrityfailure(int64_t around, const std::string& strippedsource,
                                       const std::string& strippedresult) {
    const int64_t start = around >= 10 ? around - 10 : around;
    std::string excerpt = "Around 1:";
    excerpt += substr(strippedsource, start, 100);
    excerpt += "\n";
    printout(messages, excerpt);
    excerpt = "Around 2:";
    excerpt += substr(strippedresult, start, 100);
    excerpt += "\n";
    printout(messages, excerpt);

    const std::string original = dumppath(s.bdir, "orifile.txt");
    const std::string result = dumppath(s.bdir, "newfile.txt");
    for (const auto& [path, text] : {std::pair{&original, &strippedsource}, std::pair{&result, &strippedresult}}) {
        if (writedump(*path, *text)) continue;
        std::string failure = "could not write ";
        failure += *path;
        failure += ": ";
        failure += errnotext();
        failure += "\n";
        die(failure);
    }
    std::string named = "file1 ";
    named += original;
    named += "\nfile2 ";
    named += result;
    named += "\n";
    printout(messages, named);
    die("Integrity failure. Stop. Nothing is changed.\n");
}
