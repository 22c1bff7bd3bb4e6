// The output of a call: batches of tokens joined into the result text.
#include "cppoutput.h"

#include <algorithm>

#include "pagememory.h"

namespace {

// Whether tokens end at a line start, given whether the text before them did.
bool endsatlinestart(std::span<const atoken> tokens, bool before) {
    for (size_t index = tokens.size(); index > 0;) {
        const atoken& token = tokens[--index];
        if (token.kind == kindwhitespace && holdslinebreak(token.text)) return true;
        if (token.kind != kindwhitespace && token.kind != kindblockcomment) return false;
    }
    return before;
}

}  // namespace

std::string tokenoutput::text() const {
    std::string whole = joined;
    whole += jointokens(recent());
    return whole;
}

std::string tokenoutput::taketext() {
    joinrecent();
    linestart = true;
    textbytes = 0;
    std::string whole = std::move(joined);
    joined.clear();
    return whole;
}

atoken tokenoutput::last() const {
    for (const atoken* slot = next; slot != slots.data();)
        if (!(--slot)->text.empty()) return *slot;
    if (joined.empty()) return {};
    return {kindother, std::string_view(joined).substr(joined.size() - 1)};
}

bool tokenoutput::endsinlinebreak() const {
    std::string_view text = last().text;
    return text.empty() || text.back() == '\n' || text.back() == '\r';
}

void tokenoutput::reservetext(size_t bytes, size_t likely) { ::reservetext(joined, bytes, likely); }

void tokenoutput::clear() {
    next = slots.data();
    runs.clear();
    runstart = lastend = nullptr;
    joined.clear();
    linestart = true;
    textbytes = 0;
}

void tokenoutput::joinrecent() {
    const std::span<const atoken> tokens = recent();
    linestart = endsatlinestart(tokens, linestart);
    // The whole text so far: the joined tokens and the recent ones.
    const size_t length = textbytes;
    if (length > joined.capacity()) joined.reserve(std::max(length, 2 * joined.capacity()));
    // Tokens read from one text lie end to end there: each such run is appended at once.
    for (std::string_view run : runs) joined += run;
    if (lastend != nullptr) joined.append(runstart, lastend);
    runs.clear();
    next = slots.data();
    runstart = lastend = nullptr;
}

void tokenoutput::startrun(const char* start) {
    if (lastend != nullptr) runs.emplace_back(runstart, lastend);
    runstart = start;
}

void tokenoutput::grow() {
    const size_t used = recent().size();
    slots.resize(std::max(2 * slots.size(), 2 * batchsize));
    next = slots.data() + used;
    end = slots.data() + slots.size();
    joinmark = slots.data() + batchsize;
}
