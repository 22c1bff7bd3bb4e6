// The output of a call: tokens are appended at the end, and older tokens are joined into the
// result text in batches, so the list of tokens stays small however long the text is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cpptokens.h"

class tokenoutput {
public:
    tokenoutput() = default;
    // The slot pointers point into the object's own slots.
    tokenoutput(const tokenoutput&) = delete;
    tokenoutput& operator=(const tokenoutput&) = delete;
    void push_back(const atoken& token) { push_back(token.kind, token.text, token.noexpand); }
    // Every token of the text passes here, so more room is taken out of line. The parts come
    // by value: a token the lexer has just written to memory field by field, copied whole from
    // there, would wait until those writes have landed.
    void push_back(int32_t kind, std::string_view text, bool noexpand = false) {
        fillslot(kind, text, noexpand);
        if (text.empty()) return;
        if (text.data() != lastend) [[unlikely]]
            startrun(text.data());
        lastend = text.data() + text.size();
    }
    // The same for a token whose text starts where the last recent token's ended (adjoins):
    // it goes on the same run. An empty text there changes no run either.
    void pushadjoining(int32_t kind, std::string_view text, bool noexpand = false) {
        fillslot(kind, text, noexpand);
        lastend = text.data() + text.size();
    }
    void append(std::span<const atoken> tokens) {
        for (const atoken& token : tokens) push_back(token);
    }
    // True when the token's text comes right after the last recent token's in the text both
    // were read from: side by side there, they cannot read as another token. Also true for an
    // empty text that views nothing while no token is recent: pushadjoining may append it.
    bool adjoins(std::string_view text) const { return lastend == text.data(); }
    // The length of the whole text so far.
    size_t bytes() const { return textbytes; }
    // The tokens appended since the last join; their indexes hold until the next join.
    std::span<const atoken> recent() const { return {slots.data(), next}; }
    // True when the joined tokens end at a line start: after their last white space holding a
    // line break only white space and block comments follow (also when nothing is joined).
    bool joinedendsatlinestart() const { return linestart; }
    // True when the text so far is empty or its last byte is a CR or LF.
    bool endsinlinebreak() const;
    // The last token with text; once joined, only its last byte is known, as a kind-11 token.
    // A kind-0 token when the text is empty.
    atoken last() const;
    // Joins the recent tokens when there are many of them and no hold is in force.
    void joinifmany() {
        if (next >= joinmark && holds == 0) joinrecent();
    }
    // Room for bytes; the pages of the first likely bytes are filled in at once when they are many.
    void reservetext(size_t bytes, size_t likely);
    // Drops everything appended so far.
    void clear();
    // The whole text so far, joined and recent tokens together.
    std::string text() const;
    // The same, leaving the output empty.
    std::string taketext();

    // While a hold is in force nothing is joined, so recent() keeps every token appended.
    class hold {
    public:
        explicit hold(tokenoutput& output) : output(output) { ++output.holds; }
        ~hold() { --output.holds; }
        hold(const hold&) = delete;
        hold& operator=(const hold&) = delete;

    private:
        tokenoutput& output;
    };

private:
    static constexpr size_t batchsize = 8192;
    void joinrecent();
    // A token that does not lie right after the last one ends the run of text before it.
    void startrun(const char* start);
    // More room for recent tokens: twice as much, and room for two batches at first.
    void grow();
    void fillslot(int32_t kind, std::string_view text, bool noexpand) {
        if (next == end) [[unlikely]]
            grow();
        atoken& slot = *next++;
        slot.text = text;
        slot.kind = kind;
        slot.noexpand = noexpand;
        textbytes += text.size();
    }

    // The recent tokens are the slots before next; end is that of the slots. Pointers, not
    // counts: an index into 24-byte tokens costs a multiplication, a count of them a division.
    tokenlist slots;
    atoken* next = nullptr;
    atoken* end = nullptr;
    // The slot from which on the recent tokens are many.
    atoken* joinmark = nullptr;
    // The recent tokens' texts as runs of bytes that lie end to end: the runs before the last,
    // then where the last one starts and ends; none once the recent tokens are joined.
    std::vector<std::string_view> runs;
    const char* runstart = nullptr;
    const char* lastend = nullptr;
    std::string joined;
    bool linestart = true;
    int holds = 0;
    size_t textbytes = 0;
};
