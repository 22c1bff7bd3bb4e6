// The token record, the token kinds and the doubly linked token list the engine walks.
// Edits go through the list so that cached columns and the re-tokenizer stay exact.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Token kinds.
enum tokenkind : int32_t {
    singlelinecomment = 1,
    doublequotedname = 2,
    stringliteral = 3,
    qquoteliteral = 4,
    blockcomment = 6,
    qquoteopener = 7,  // q' whose end was not found
    identifier = 8,
    whitespace = 9,
    lonedoublequote = 10,
    lonesinglequote = 11,
    lonecommentmark = 12,  // "/*" without its end, or a lone "*/"
    number = 13,
    othertoken = 14,
    keywordtoken = 254,
    endtoken = 255,
};

// Comments and whitespace: the kinds the walking operations step over.
inline bool isinsignificant(int32_t kind) {
    return kind == singlelinecomment || kind == blockcomment || kind == whitespace;
}
// True when the text holds a CR or LF byte. Inline, with one compare for most bytes: the loop
// asks it of every token.
inline bool haslinebreak(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\n' || c == '\r')) return true;
    return false;
}

class tokenlist;

// Token texts of a list: bytes that stay where they are until the list goes.
class textstore {
    friend class tokenlist;

public:
    textstore() = default;
    textstore(const textstore&) = delete;
    textstore& operator=(const textstore&) = delete;
    // A lasting copy of the text; gives back its place among the list's texts.
    uint32_t keep(std::string_view text, tokenlist& list);

private:
    struct pagesrelease {
        size_t bytes = 0;
        void operator()(char* chunk) const;
    };
    uint32_t keepalone(std::string_view text, tokenlist& list);
    void newchunk(tokenlist& list);
    std::vector<std::unique_ptr<char[]>> chunks;
    std::vector<std::unique_ptr<char[], pagesrelease>> pagechunks;  // the chunks of whole pages
    size_t chunksize = 0;
    char* room = nullptr;
    size_t roomleft = 0;
    uint32_t roomref = 0;  // room's place among the list's texts
    size_t held = 0;       // bytes of all chunks
};

class token {
public:
    token() = default;
    token(std::string_view text, int32_t ofkind, int32_t ofclass = 0, int32_t atsequence = 0, int32_t atline = -1,
          int32_t atcolumn = 1)
        : sequence(atsequence),
          column(atcolumn),
          line(atline),
          kind(static_cast<uint8_t>(ofkind)),
          classcode(static_cast<int8_t>(ofclass)) {
        takecopy(text);
    }
    token(const token& other);
    token(token&& other) noexcept;
    token& operator=(const token& other);
    ~token() {
        if (ownstext) delete[] links.address;
    }

    std::string_view text() const { return {textdata(), textsize}; }
    // The text holds a CR or LF byte.
    bool breaksline() const { return breaks; }
    // Replaces the text; the list that holds the token learns of it.
    void settext(std::string_view text);
    // The same for a word written in another case: a text as long as the old one and, like
    // it, without a line break, so neither the list's byte count nor the line shapes change.
    void setrecased(std::string_view text);
    // Where the token stands in the tokenized text (inserted tokens: where they were put;
    // -1 until then).
    int64_t sourceoffset() const { return offset == unplaced ? -1 : int64_t(offset); }
    void setsourceoffset(int64_t at) { offset = at < 0 ? unplaced : static_cast<uint32_t>(at); }
    // Offsets of tokenized texts stay below this.
    static constexpr int64_t offsetlimit = int64_t(UINT32_MAX);
    // Whether the text is a reserved word, as the tokenizer found when it made the token: 1 or
    // 0, and -1 when it did not look or the text changed since.
    int32_t knownreserved() const { return wordlooked ? int32_t(reserved) : -1; }

private:
    friend class tokenlist;
    // A token of a list's tokenized text, linked between the slots prev and next: every field
    // set at once (see tokenlist::appendtokenized).
    struct tokenizedfields {
        uint32_t prev, next, textref, textsize;
        int64_t sourceoffset;
        int32_t sequence, column, line, kind, classcode;
        bool matchstart, breaks;
        int32_t reserved;  // see knownreserved
    };
    explicit token(const tokenizedfields& f)
        : links{.ids = {f.prev, f.next}},
          textref(f.textref),
          offset(f.sourceoffset < 0 ? unplaced : static_cast<uint32_t>(f.sourceoffset)),
          textsize(f.textsize),
          sequence(f.sequence),
          column(f.column),
          line(f.line),
          kind(static_cast<uint8_t>(f.kind)),
          classcode(static_cast<int8_t>(f.classcode)),
          matchstart(f.matchstart),
          breaks(f.breaks),
          inlist(true),
          wordlooked(f.reserved >= 0),
          reserved(f.reserved > 0) {}
    // In a list: the neighbours, as slot numbers of the list (0: none), half the room of
    // pointers. A token outside lists has no neighbours and keeps its text's address here.
    union linksortext {
        uint32_t ids[2];
        const char* address;
    } links{.address = ""};
    // In a list: where the text is, as a place in the texts the list reaches (see tokenlist):
    // 4 bytes, not the 8 of an address, in the record every token of a text has.
    uint32_t textref = 0;
    static constexpr uint32_t unplaced = UINT32_MAX;
    uint32_t offset = unplaced;
    uint32_t textsize = 0;
    int32_t cachedcolumn = 0;  // display column where the token starts on its line; 0 unknown

public:
    int32_t sequence = 0;  // pieces of one multi-line token are numbered consecutively
    int32_t column = 1;    // input column where the tokenizer found it
    int32_t line = -1;     // -1: the nearest earlier token's line counts
    uint8_t kind = 0;
    int8_t classcode = 0;  // keyword class of an identifier, else 0

    // Blanks the alignment rules placed: operator spacing must leave them alone.
    bool protectedtoken : 1 = false;
    bool protectedfollowingblank : 1 = false;
    // The token begins a match of the tokenizer (the first piece of a multi-line token).
    bool matchstart : 1 = false;
    // A line break that -mlipl put after a comma: the text's own when the output is read again.
    bool itemsbreak : 1 = false;
    // An aligned operator that its group's padding lined up with others of its run.
    bool linedup : 1 = false;

private:
    bool ownstext : 1 = false;    // outside lists: the address is this token's own copy
    bool breaks : 1 = false;      // the text holds a line break
    bool inlist : 1 = false;      // the token lives in a list's slot: the list is found from it
    bool retired : 1 = false;     // checked builds: the list let go of it (see tokenlist::retire)
    bool taken : 1 = false;       // its text went into the result: only rewritekept may change it
    bool wordlooked : 1 = false;  // the tokenizer looked the text up among the reserved words:
    bool reserved : 1 = false;    // the answer (every new text forgets it)
    // The flags' unused bits, given a value so that a new token's flags are written whole.
    uint8_t spareflags : 4 = 0;
    uint32_t& previd() { return links.ids[0]; }
    uint32_t& nextid() { return links.ids[1]; }
    uint32_t previd() const { return links.ids[0]; }
    uint32_t nextid() const { return links.ids[1]; }
    void takecopy(std::string_view text);
    void replacecopy(std::string_view text);
    void copyfields(const token& other);
    // Read for almost every rule's look at a token: a few loads, inlined wherever it is read.
    [[gnu::always_inline]] inline const char* textdata() const;
};

// The lowest and highest offsets of the tokens inserted, erased or given a new text since a
// watch was reset. Left out: blanks within a line, and new texts of tokens other than
// operators that neither add nor take a line break.
struct editwatch {
    int64_t lowest = std::numeric_limits<int64_t>::max();
    int64_t highest = -1;
};

// A doubly linked list of tokens. Positions stay valid until their token is erased; the
// end position is the list's head and means "no token".
class tokenlist {
public:
    static constexpr size_t prefetchdistance = 8 * 64;

    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = token;
        using difference_type = std::ptrdiff_t;
        using pointer = token*;
        using reference = token&;

        iterator() = default;
#ifdef BRELM_WINDOWCHECKS
        token& operator*() const { return *checked(node); }
        token* operator->() const { return checked(node); }
#else
        token& operator*() const { return *node; }
        token* operator->() const { return node; }
#endif
        // Tokens mostly lie in list order in memory: the ones a walk reaches next are fetched early.
        // A step onto the frontier has the rest of the text tokenized as far as it is needed.
        [[gnu::always_inline]] iterator& operator++() {
            __builtin_prefetch(reinterpret_cast<const char*>(node) + prefetchdistance);
            token* next = list->at(node->nextid());
            if (next == list->frontier) [[unlikely]]
                next = list->reachpast(node);
            node = next;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        iterator& operator--() {
            node = list->at(node->previd());
            return *this;
        }
        iterator operator--(int) {
            iterator old = *this;
            --*this;
            return old;
        }
#ifdef BRELM_WINDOWCHECKS
        // Released builds hand the slots of tokens let go of to new tokens: a position kept of
        // one must not even be compared.
        bool operator==(const iterator& other) const { return compared(node) == compared(other.node); }
#else
        bool operator==(const iterator& other) const { return node == other.node; }
#endif
        token* get() const { return node; }

    private:
        friend class tokenlist;
        iterator(const tokenlist* l, token* n) : node(n), list(l) {}
#ifdef BRELM_WINDOWCHECKS
        static token* checked(token* t);
        static token* compared(token* t) { return t ? checked(t) : t; }
#endif
        token* node = nullptr;
        const tokenlist* list = nullptr;
    };

    // A text tokenized on demand: the tokens of its rest are made only when a walk needs them.
    // Until then the list has a frontier, the token before which they go (its first end token,
    // or its head while it has none); a step onto it asks the source for more first.
    class tokensource {
    public:
        // Appends more tokens before the frontier, or ends the demand (no frontier) when the
        // text is all tokenized.
        virtual void more() = 0;

    protected:
        ~tokensource() = default;
    };
    // Walks from now on ask source for more at the frontier `before` (nullptr: none).
    void ondemand(tokensource* source, const iterator& before) {
        pending = source;
        frontier = source ? before.node : nullptr;
    }
    bool tokenizedwhole() const { return pending == nullptr; }

    // Lets go of the tokens from first up to last (excluded), each shown to visit first: the
    // text they spell is final and taken elsewhere, and no rule reads them again but the ones
    // keep holds on to, which leave the list and stay readable until retirekept lets go of
    // them. Pages left without a token take new tokens again (see relinkretired); checked
    // builds keep the tokens, and stop the program where one is read or compared through a
    // position.
    template <typename visitor, typename keeper>
    void retire(iterator first, iterator last, visitor&& visit, keeper&& keep) {
        if (first == last) return;
        token* before = at(first.node->previd());
        for (token* t = first.node; t != last.node;) {
            // Tokens let go of were made long before: most of them are out of the caches.
            __builtin_prefetch(reinterpret_cast<const char*>(t) + prefetchdistance);
            visit(iterator(this, t));
            token* after = at(t->nextid());
            t->taken = true;
            if (!keep(t)) retirekept(t);
            t = after;
        }
        relinkretired(before, last.node);
    }
    // The cached columns of the first tokens after the leading one, whose line starts before
    // them: out of the list, or the leading token itself (the leading token never has one).
    void forgetcolumnsafterhead() { forgetcolumnsfrom(nextof(at(head->nextid()))); }
    // A new text for a token kept out of the list, whose old text the result already holds:
    // the caller puts the new one in its place there. No token of the list is moved by it.
    void rewritekept(token* t, std::string_view text) {
        t->textref = keeptext(text);
        t->textsize = static_cast<uint32_t>(text.size());
        t->breaks = haslinebreak(text);
        t->wordlooked = false;
    }
    void retirekept(token* t) {
#ifdef BRELM_WINDOWCHECKS
        t->retired = true;
#else
        const uint32_t page = reinterpret_cast<const pageheader*>(pageof(t))->number;
        if (--pagetokens[page] == 0) emptiedpages.push_back(page);
#endif
    }

    tokenlist();
    ~tokenlist();
    tokenlist(const tokenlist&) = delete;
    tokenlist& operator=(const tokenlist&) = delete;

    iterator begin() const { return iterator(this, at(head->nextid())); }
    iterator end() const { return iterator(this, head); }
    bool empty() const { return head->nextid() == headid; }
    // The number of tokens in the list.
    int64_t size() const;
    // The bytes of the tokens' texts: the size of the text they join to.
    int64_t textbytes() const {
        size();
        return bytes > 0 ? bytes : 0;
    }
    token& front() const { return *at(head->nextid()); }
    token& back() const { return *at(head->previd()); }

    // Inserts before pos; the new token takes pos's place in the text.
    iterator insert(iterator pos, token&& t);
    iterator insert(iterator pos, const token& t) { return insert(pos, token(t)); }
    // Inserts before pos a new token whose text is copied into the list's store.
    iterator insertnew(iterator pos, std::string_view text, int32_t kind, int32_t classcode, int32_t sequence,
                       int32_t line = -1);
    void push_back(token&& t) { insert(end(), std::move(t)); }
    // Erases the token at pos; returns the position after it.
    iterator erase(iterator pos);
    void clear();
    // Appends a token of the tokenized text itself (not an edit of it).
    iterator append(token&& t);

    // True when a token at or after this offset of the tokenized text was edited, inserted
    // or erased since the text was tokenized.
    bool editedfrom(int64_t offset) const;
    void forgeteditsfrom(int64_t offset);
    // Numbered watches of the edits that may change a line's words or where it ends: a walk
    // along a line that notes what it saw resets its watch, and learns from it later whether
    // what it saw may have changed.
    static constexpr size_t editwatches = 6;
    void resetwatch(size_t watch) { watches[watch] = {}; }
    const editwatch& watchof(size_t watch) const { return watches[watch]; }

    // Column cache of a position (0 = unknown).
    static int32_t cachedcolumnof(const token& t) { return t.cachedcolumn; }
    static void setcachedcolumn(token& t, int32_t column) { t.cachedcolumn = column; }

    // Chain surgery for the re-tokenizer: a chain is a run of linked tokens outside any list.
    struct chain {
        token* first = nullptr;
        token* last = nullptr;
    };
    // The bytes the store holds for texts that rules gave tokens, and a fresh store for the
    // texts the list's tokens and the chains given still keep there (a text at the places
    // from placedfrom up to placedto, the tokenized text's, stays where it is): the texts of
    // tokens let go of and the ones tokens had before go with the old store.
    size_t storedbytes() const { return texts.held; }
    void rehousetexts(uint32_t placedfrom, uint32_t placedto, const std::vector<chain>& chains,
                      const std::vector<token*>& others = {});
    // Cuts the tokens from pos to the end out of the list, linked as they are.
    chain detachtail(iterator pos);
    // Links a chain (first..last) at the end of the list; the cached columns it brings
    // along are checked again from its first token.
    void attachtail(chain c);
    // A token of this list's kind made outside it, to be linked into a chain.
    token* newnode(token&& t);
    // The next and the previous token of a chain's token (nullptr: none).
    token* nextof(const token* t) const { return t->nextid() ? at(t->nextid()) : nullptr; }
    token* prevof(const token* t) const { return t->previd() ? at(t->previd()) : nullptr; }
    // Gives back a token that newnode made and that no list holds.
    void freenode(token* t);
    // Makes the bytes of a text reachable from the list's tokens until the list is cleared:
    // gives back the place of its first byte; the place of a later byte is that place plus
    // its distance from the first.
    uint32_t placetext(std::string_view text);
    // Where tokens of the tokenized text are appended: the token they go before (the frontier,
    // or the head) and the last one so far. Taken once for a run of appends that no other
    // change of the list comes between.
    struct appendpoint {
        token* after;
        token* last;
        uint32_t afterid, lastid;
    };
    appendpoint tokenizedend() const {
        token* after = frontier ? frontier : head;
        token* last = at(after->previd());
        return {after, last, last->nextid(), after->previd()};
    }
    // Appends a token of the tokenized text whose text is those bytes themselves, at the
    // place placetext gave them; reserved as knownreserved tells.
    iterator appendtokenized(std::string_view text, uint32_t textref, int32_t kind, int32_t classcode, int32_t sequence,
                             int32_t line, int32_t column, int64_t sourceoffset, bool matchstart, bool breaks,
                             int32_t reserved = -1) {
        appendpoint end = tokenizedend();
        return appendtokenized(end, text, textref, kind, classcode, sequence, line, column, sourceoffset, matchstart,
                               breaks, reserved);
    }
    // The same at end, which then stands past the new token.
    iterator appendtokenized(appendpoint& end, std::string_view text, uint32_t textref, int32_t kind, int32_t classcode,
                             int32_t sequence, int32_t line, int32_t column, int64_t sourceoffset, bool matchstart,
                             bool breaks, int32_t reserved) {
        uint32_t id = 0;
        void* slot = takeslot(id);
        token* node = new (slot) token(token::tokenizedfields{.prev = end.lastid,
                                                              .next = end.afterid,
                                                              .textref = textref,
                                                              .textsize = static_cast<uint32_t>(text.size()),
                                                              .sourceoffset = sourceoffset,
                                                              .sequence = sequence,
                                                              .column = column,
                                                              .line = line,
                                                              .kind = kind,
                                                              .classcode = classcode,
                                                              .matchstart = matchstart,
                                                              .breaks = breaks,
                                                              .reserved = reserved});
        end.last->nextid() = id;
        end.after->previd() = id;
        end.last = node;
        end.lastid = id;
        ++count;
        bytes += static_cast<int64_t>(text.size());
        return iterator(this, node);
    }

    // The address of a listed token's text.
    [[gnu::always_inline]] static const char* textaddress(const token* t) {
        const uint32_t ref = t->textref;
        return reinterpret_cast<const pageheader*>(pageof(t))->spans[ref >> spanbits] + (ref & (spanbytes - 1));
    }

private:
    friend class token;
    // Tokens live in blocks of slots, handed out in order and reused once freed: a text's
    // tokens lie next to each other in memory and cost no allocation of their own. A token
    // in a list keeps its text in the list's store, so the slots need no destruction. Blocks
    // are made of aligned pages whose first slot names the list and the page's number, so a
    // token finds its list and its own slot number without a field of its own. A slot's
    // number is its page's number times slotsperpage plus its place on the page; the first
    // slot of the first page holds no token, so 0 means "none".
    static constexpr size_t pagesize = 64 * 1024;
    static constexpr int pagebits = 11;
    static constexpr uint32_t slotsperpage = uint32_t(1) << pagebits;
    static_assert(pagesize / sizeof(token) <= slotsperpage, "a page's slots are numbered in pagebits");
    static constexpr uint32_t headid = 1;  // the head is the first token slot of the first page
    struct pageheader {
        tokenlist* list;
        const char* const* spans;  // the list's spans, read for every text
        uint32_t number;
    };
    static_assert(sizeof(pageheader) <= sizeof(token), "a page's header fits in its first slot");
    static char* pageof(const token* t) {
        return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(t) & ~(pagesize - 1));
    }
    static tokenlist* listof(const token* t) { return reinterpret_cast<const pageheader*>(pageof(t))->list; }
    static uint32_t idof(const token* t) {
        const char* page = pageof(t);
        const auto place = static_cast<uint32_t>((reinterpret_cast<const char*>(t) - page) / sizeof(token));
        return (reinterpret_cast<const pageheader*>(page)->number << pagebits) | place;
    }
    token* at(uint32_t id) const {
        return reinterpret_cast<token*>(pages[id >> pagebits] + (id & (slotsperpage - 1)) * sizeof(token));
    }

    // Text before `first` changed: forget the cached columns that it may move (a token's start
    // column depends on the texts before it on its line). `shaping`: the edit may change a
    // line's words or where it ends, which the watches see.
    void changedat(token* first, int64_t offset, bool shaping) {
        if (offset > lastedit) lastedit = offset;
        if (shaping) watchall(offset, offset);
        forgetcolumnsfrom(first);
    }
    static bool shapesline(const token& t) { return t.kind != whitespace || t.breaks; }
    void watchall(int64_t lowest, int64_t highest);
    void forgetcolumnsfrom(token* first);
    void link(token* before, token* t) { link(before, idof(before), t, idof(t)); }
    // The same, with the slot numbers of both known.
    void link(token* before, uint32_t beforeid, token* t, uint32_t tid) {
        token* after = at(before->nextid());
        t->previd() = beforeid;
        t->nextid() = before->nextid();
        before->nextid() = tid;
        after->previd() = tid;
        ++count;
        bytes += t->textsize;
    }
    // A slot for a new token, and its number.
    void* takeslot(uint32_t& id) {
        if (freeslots) {
            id = freeslots;
            void* place = at(freeslots);
            ++pagetokens[freeslots >> pagebits];
            freeslots = static_cast<freeslot*>(place)->next;
            return place;
        }
        if (room == pageend) newpage();
        id = roomid++;
        void* place = room;
        room += sizeof(token);
        ++pagetokens[currentnumber];
        return place;
    }
    void* takeslot() {
        uint32_t id = 0;
        return takeslot(id);
    }
    // Tokens on each page, by its number; pages left without one since the last letting go.
    std::vector<uint32_t> pagetokens;
    std::vector<uint32_t> emptiedpages;
    // Emptied pages whose memory is held, to be taken again before any new one: a new page
    // costs the system the clearing of its memory. The others went back to the system, and
    // are never touched again.
    std::vector<uint32_t> sparepages;
    std::vector<bool> pagegivenback;
    uint32_t pagestaken = 0;  // pages newpage took since the last letting go
    void sparepagesemptied();
    void relinkretired(token* before, token* after);
    void newpage();
    // The texts the tokens reach, seen as one row of 4 GB cut in spans of 64 KB: a place's
    // high bits pick a span, which gives the address of its first byte; a text placed whole
    // takes consecutive spans. Spans are handed out in order and taken back by clear(); the
    // table doubles as needed, and every page learns its new address.
    static constexpr int spanbits = 16;
    static constexpr size_t spanbytes = size_t(1) << spanbits;
    static constexpr size_t spanlimit = size_t(1) << (32 - spanbits);
    std::vector<const char*> spans;
    size_t spancount = 0;
    void growspans(size_t needed);
    iterator linkinserted(iterator pos, token* node);
    // A copy of the text kept in the store; its place.
    uint32_t keeptext(std::string_view text) { return texts.keep(text, *this); }
    token* head = nullptr;
    // The tokenizer of a text tokenized on demand, and the token its new tokens go before.
    tokensource* pending = nullptr;
    token* frontier = nullptr;
    // Out of the line of the step, which stays small enough to be inlined everywhere.
    [[gnu::noinline, gnu::cold]] token* reachpast(token* before) const {
        pending->more();
        return at(before->nextid());
    }
    textstore texts;
    int64_t lastedit = -1;  // the highest offset edited so far
    std::array<editwatch, editwatches> watches;
    mutable int64_t count = 0;       // tokens in the list,
    mutable int64_t bytes = 0;       // and the bytes of their texts,
    mutable bool countknown = true;  // unless chains were cut off or linked in

    struct freeslot {
        uint32_t next;  // the slot number of the next free slot, 0: none
    };
    std::vector<std::unique_ptr<char[], textstore::pagesrelease>> blocks;
    std::vector<char*> pagelist;    // the pages by number
    char** pages = nullptr;         // pagelist's bytes, read on every step of a walk
    char* currentpage = nullptr;    // the page new tokens go to,
    uint32_t currentnumber = 0;     // its number,
    char* room = nullptr;           // its next slot
    uint32_t roomid = 0;            // and that slot's number
    char* pageend = nullptr;        // past the last slot of that page
    char* nextblockpage = nullptr;  // the newest block's first page not taken yet
    char* blockend = nullptr;       // past the newest block
    size_t blockbytes = 0;          // size of the newest block
    uint32_t freeslots = 0;         // the first free slot's number, 0: none
};

const char* token::textdata() const { return inlist ? tokenlist::textaddress(this) : links.address; }

#ifdef BRELM_WINDOWCHECKS
[[noreturn]] void retiredtokenread();
[[noreturn]] void takentokenchanged();
inline token* tokenlist::iterator::checked(token* t) {
    if (t->retired) [[unlikely]]
        retiredtokenread();
    return t;
}
#endif
