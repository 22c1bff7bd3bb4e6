// The token list: linking, erasing, and the bookkeeping that keeps cached columns exact.
#include "token.h"

#include "pagememory.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

static_assert(sizeof(token) <= 40, "a token takes 40 bytes");

namespace {

// Blocks of slots and texts start small and double up to 2 MB: small texts stay small.
size_t nextblocksize(size_t previous, size_t first) {
    constexpr size_t largest = size_t(2) << 20;
    return previous == 0 ? first : previous >= largest ? largest : previous * 2;
}

// Chunks from this size on are whole pages of their own.
constexpr size_t pagechunkfrom = size_t(64) << 10;
// The size of a text store's first chunk.
constexpr size_t firstchunk = 4 * 1024;

}  // namespace

uint32_t textstore::keep(std::string_view text, tokenlist& list) {
    // The empty text and a lone blank, which operator spacing puts in by the thousand, share
    // the first place: its bytes are never written.
    if (text.size() <= 1 && (text.empty() || text[0] == ' ')) return 0;
    if (text.size() > roomleft) {
        // Texts larger than a quarter of a fresh chunk get a chunk of their own; the room of
        // the current one stays.
        if (text.size() > nextblocksize(chunksize, firstchunk) / 4) return keepalone(text, list);
        newchunk(list);
    }
    std::memcpy(room, text.data(), text.size());
    const uint32_t kept = roomref;
    room += text.size();
    roomref += static_cast<uint32_t>(text.size());
    roomleft -= text.size();
    return kept;
}

// Out of keep's way, which most texts take.
[[gnu::noinline]] uint32_t textstore::keepalone(std::string_view text, tokenlist& list) {
    chunks.push_back(std::unique_ptr<char[]>(new char[text.size()]));
    held += text.size();
    std::memcpy(chunks.back().get(), text.data(), text.size());
    return list.placetext({chunks.back().get(), text.size()});
}

[[gnu::noinline]] void textstore::newchunk(tokenlist& list) {
    chunksize = nextblocksize(chunksize, firstchunk);
    if (chunksize >= pagechunkfrom) {
        pagechunks.emplace_back(static_cast<char*>(takepages(chunksize)), pagesrelease{chunksize});
        room = pagechunks.back().get();
    } else {
        chunks.push_back(std::unique_ptr<char[]>(new char[chunksize]));
        room = chunks.back().get();
    }
    roomleft = chunksize;
    held += chunksize;
    roomref = list.placetext({room, chunksize});
}

// A token made afresh takes a copy of text.
void token::takecopy(std::string_view text) {
    ownstext = false;
    wordlooked = false;
    links.address = "";
    textsize = static_cast<uint32_t>(text.size());
    breaks = haslinebreak(text);
    if (text.empty()) return;
    char* copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
    links.address = copy;
    ownstext = true;
}

// The copy held goes once the new one is made: text may be part of it.
void token::replacecopy(std::string_view text) {
    const char* held = ownstext ? links.address : nullptr;
    takecopy(text);
    delete[] held;
}

// The fields a copy takes over besides its text and its neighbours.
void token::copyfields(const token& other) {
    offset = other.offset;
    cachedcolumn = other.cachedcolumn;
    sequence = other.sequence;
    column = other.column;
    line = other.line;
    kind = other.kind;
    classcode = other.classcode;
    protectedtoken = other.protectedtoken;
    protectedfollowingblank = other.protectedfollowingblank;
    matchstart = other.matchstart;
    itemsbreak = other.itemsbreak;
    linedup = other.linedup;
}

// A copy is a token outside lists with a text of its own.
token::token(const token& other) {
    copyfields(other);
    takecopy(other.text());
}

// A token outside lists hands its copy over; a listed one is copied.
token::token(token&& other) noexcept {
    copyfields(other);
    if (other.inlist) {
        takecopy(other.text());
        return;
    }
    links.address = other.links.address;
    textsize = other.textsize;
    breaks = other.breaks;
    ownstext = other.ownstext;
    other.ownstext = false;
    other.links.address = "";
    other.textsize = 0;
    other.breaks = false;
}

token& token::operator=(const token& other) {
    if (this == &other) return *this;
    if (inlist) {
        settext(other.text());
    } else {
        replacecopy(other.text());
    }
    copyfields(other);
    return *this;
}

void token::settext(std::string_view text) {
#ifdef BRELM_WINDOWCHECKS
    if (taken) takentokenchanged();
#endif
    if (!inlist) {
        replacecopy(text);
        return;
    }
    tokenlist* list = tokenlist::listof(this);
    list->bytes += static_cast<int64_t>(text.size()) - textsize;
    const bool wasbreaking = breaks;
    textref = list->keeptext(text);
    textsize = static_cast<uint32_t>(text.size());
    breaks = haslinebreak(text);
    wordlooked = false;
    // Only an operator's text tells what the token is: other tokens stay what they were.
    list->changedat(list->nextof(this), sourceoffset(), breaks != wasbreaking || kind == othertoken);
}

void token::setrecased(std::string_view text) {
    if (!inlist || breaks || text.size() != textsize) {
        settext(text);
        return;
    }
#ifdef BRELM_WINDOWCHECKS
    if (taken) takentokenchanged();
    if (haslinebreak(text)) std::abort();
#endif
    tokenlist* list = tokenlist::listof(this);
    textref = list->keeptext(text);
    wordlooked = false;
    list->changedat(list->nextof(this), sourceoffset(), kind == othertoken);
}

// The first page is taken at once: the head is its first token slot.
tokenlist::tokenlist() {
    spans.assign(64, nullptr);
    spans[0] = " ";  // the place of every empty text and of every lone blank (see textstore::keep)
    spancount = 1;
    head = new (takeslot()) token();
    head->previd() = head->nextid() = headid;
    head->kind = endtoken;
    head->inlist = true;
}

// Tokens in slots own nothing (their texts are in the store): the blocks just go.
tokenlist::~tokenlist() = default;

int64_t tokenlist::size() const {
    if (!countknown) {
        count = bytes = 0;
        for (const token* t = at(head->nextid()); t != head; t = at(t->nextid())) {
            ++count;
            bytes += t->textsize;
        }
        countknown = true;
    }
    return count;
}

void tokenlist::clear() {
    token* t = at(head->nextid());
    while (t != head) {
        token* after = at(t->nextid());
        freenode(t);
        t = after;
    }
    head->previd() = head->nextid() = headid;
    pending = nullptr;
    frontier = nullptr;
    // The texts placed go with their tokens: the store starts a fresh chunk.
    spancount = 1;
    texts.roomleft = 0;
    lastedit = -1;
    watches = {};
    count = bytes = 0;
    countknown = true;
}

tokenlist::iterator tokenlist::append(token&& t) {
    token* node = newnode(std::move(t));
    link(at(head->previd()), node);
    return iterator(this, node);
}

tokenlist::iterator tokenlist::insert(iterator pos, token&& t) { return linkinserted(pos, newnode(std::move(t))); }

tokenlist::iterator tokenlist::insertnew(iterator pos, std::string_view text, int32_t kind, int32_t classcode,
                                         int32_t sequence, int32_t line) {
    const uint32_t textref = keeptext(text);
    token* node = new (takeslot()) token();
    node->inlist = true;
    node->links.ids[0] = node->links.ids[1] = 0;
    node->textref = textref;
    node->textsize = static_cast<uint32_t>(text.size());
    node->breaks = haslinebreak(text);
    node->sequence = sequence;
    node->line = line;
    node->kind = static_cast<uint8_t>(kind);
    node->classcode = static_cast<int8_t>(classcode);
    return linkinserted(pos, node);
}

// Links a new node before pos, where it takes pos's place in the text.
tokenlist::iterator tokenlist::linkinserted(iterator pos, token* node) {
    token* at = pos.node;
    int64_t offset =
        at != head ? at->sourceoffset() : (head->previd() != headid ? std::numeric_limits<int64_t>::max() : 0);
    if (node->sourceoffset() < 0) node->setsourceoffset(std::min(offset, token::offsetlimit - 1));
    node->matchstart = false;
    link(this->at(at->previd()), node);
    changedat(at, offset, tokenlist::shapesline(*node));
    return iterator(this, node);
}

void tokenlist::growspans(size_t needed) {
    size_t size = spans.size();
    while (size < needed) size *= 2;
    spans.resize(std::min(size, spanlimit));
    // Pages given back hold no token: their memory is not touched again.
    for (size_t page = 0; page < pagelist.size(); ++page)
        if (!pagegivenback[page]) reinterpret_cast<pageheader*>(pagelist[page])->spans = spans.data();
}

uint32_t tokenlist::placetext(std::string_view text) {
    if (text.empty()) return 0;
    // One span more than the text fills: the place just past its end is a place too.
    const size_t needed = text.size() / spanbytes + 1;
    if (needed > spanlimit - spancount) throw std::bad_alloc();
    if (spancount + needed > spans.size()) growspans(spancount + needed);
    const auto place = static_cast<uint32_t>(spancount << spanbits);
    for (size_t k = 0; k < needed; ++k) spans[spancount + k] = text.data() + k * spanbytes;
    spancount += needed;
    return place;
}

tokenlist::iterator tokenlist::erase(iterator pos) {
    token* t = pos.node;
    token* after = at(t->nextid());
    token* before = at(t->previd());
    before->nextid() = t->nextid();
    after->previd() = t->previd();
    int64_t offset = t->sourceoffset();
    const bool shaping = shapesline(*t);
    bytes -= t->textsize;
    freenode(t);
    --count;
    changedat(after, offset, shaping);
    // The position after is what a step from the token would have reached.
    if (after == frontier) after = reachpast(before);
    return iterator(this, after);
}

void tokenlist::watchall(int64_t lowest, int64_t highest) {
    for (editwatch& w : watches) {
        w.lowest = std::min(w.lowest, lowest);
        w.highest = std::max(w.highest, highest);
    }
}

void tokenlist::forgetcolumnsfrom(token* first) {
    for (token* x = first; x && x != head && x->cachedcolumn != 0; x = nextof(x)) {
        x->cachedcolumn = 0;
        if (x->breaksline()) break;
    }
}

// Rules edit at and just after the token they are at, so the highest edited offset tells
// well enough whether the text from an offset on is still as tokenized.
bool tokenlist::editedfrom(int64_t offset) const { return lastedit >= offset; }

void tokenlist::forgeteditsfrom(int64_t offset) {
    if (lastedit >= offset) lastedit = offset - 1;
}

void textstore::pagesrelease::operator()(char* chunk) const { givepages(chunk, bytes); }

// The page new tokens go to next: the next page of the newest block, else a spare page,
// else the first of a new block. Its first slot names the list and the page's number.
void tokenlist::newpage() {
    // A page left without a token while it took them is one emptied as well.
    if (currentpage && pagetokens[currentnumber] == 0) emptiedpages.push_back(currentnumber);
    char* page = nullptr;
    uint32_t number = 0;
    if (nextblockpage == blockend && !sparepages.empty()) {
        number = sparepages.back();
        sparepages.pop_back();
        page = pagelist[number];
    } else {
        if (nextblockpage == blockend) {
            blockbytes = nextblocksize(blockbytes, pagesize);
            nextblockpage = static_cast<char*>(takepages(blockbytes));
            blocks.emplace_back(nextblockpage, textstore::pagesrelease{blockbytes});
            blockend = nextblockpage + blockbytes;
        }
        if (pagelist.size() >= (size_t(1) << (32 - pagebits))) throw std::bad_alloc();
        page = nextblockpage;
        nextblockpage += pagesize;
        number = static_cast<uint32_t>(pagelist.size());
        pagelist.push_back(page);
        pagetokens.push_back(0);
        pagegivenback.push_back(false);
        pages = pagelist.data();
    }
    *reinterpret_cast<pageheader*>(page) = {this, spans.data(), number};
    ++pagestaken;
    currentpage = page;
    currentnumber = number;
    room = page + sizeof(token);
    roomid = (number << pagebits) | 1;
    pageend = page + pagesize / sizeof(token) * sizeof(token);
}

// The new token's text is kept in the store: what the given token's text lives in may go first.
token* tokenlist::newnode(token&& t) {
    const uint32_t textref = keeptext(t.text());
    token* node = new (takeslot()) token();
    node->copyfields(t);
    node->inlist = true;
    node->links.ids[0] = node->links.ids[1] = 0;
    node->textref = textref;
    node->textsize = t.textsize;
    node->breaks = t.breaks;
    node->cachedcolumn = 0;
    return node;
}

void tokenlist::freenode(token* t) {
    const uint32_t id = idof(t);
    t->~token();
    new (static_cast<void*>(t)) freeslot{freeslots};
    freeslots = id;
    if (--pagetokens[id >> pagebits] == 0) emptiedpages.push_back(id >> pagebits);
}

// The tokens between before and after were let go of.
void tokenlist::relinkretired(token* before, token* after) {
    before->nextid() = idof(after);
    after->previd() = idof(before);
    countknown = false;
    // The slots freed so far are not handed out again, so that the pages that hold no token
    // now are empty: new tokens take those whole.
    freeslots = 0;
    sparepagesemptied();
}

void tokenlist::rehousetexts(uint32_t placedfrom, uint32_t placedto, const std::vector<chain>& chains,
                             const std::vector<token*>& others) {
    // The old chunks stay until every text is copied out of them.
    std::vector<std::unique_ptr<char[]>> oldchunks;
    std::vector<std::unique_ptr<char[], textstore::pagesrelease>> oldpagechunks;
    oldchunks.swap(texts.chunks);
    oldpagechunks.swap(texts.pagechunks);
    // The texts still used are few: the new store starts small, and takes few places.
    texts.chunksize = 0;
    texts.roomleft = 0;
    texts.held = 0;
    auto rehouse = [&](token* t) {
        if (t->textref != 0 && (t->textref < placedfrom || t->textref >= placedto)) t->textref = keeptext(t->text());
    };
    for (token* t = at(head->nextid()); t != head; t = at(t->nextid())) rehouse(t);
    for (const chain& c : chains)
        for (token* t = c.first; t; t = nextof(t)) rehouse(t);
    for (token* t : others) rehouse(t);
}

// The pages emptied since the last letting go, besides the one new tokens go to, join the
// spare ones. While more of the text is to be tokenized, as many spare pages stay as the
// list took since the last letting go, which the next stretch of the window takes about as
// much of; the memory of the others goes back to the system, pages next to each other in
// memory in one call.
void tokenlist::sparepagesemptied() {
    std::sort(emptiedpages.begin(), emptiedpages.end());
    emptiedpages.erase(std::unique(emptiedpages.begin(), emptiedpages.end()), emptiedpages.end());
    for (uint32_t page : emptiedpages)
        if (pagetokens[page] == 0 && page != currentnumber && !pagegivenback[page]) sparepages.push_back(page);
    emptiedpages.clear();
    const size_t wanted = tokenizedwhole() ? 0 : pagestaken + pagestaken / 8 + 1;
    const size_t blockpages = static_cast<size_t>(blockend - nextblockpage) / pagesize;
    const size_t kept = wanted > blockpages ? wanted - blockpages : 0;
    pagestaken = 0;
    if (sparepages.size() <= kept) return;
    std::sort(sparepages.begin() + static_cast<std::ptrdiff_t>(kept), sparepages.end());
    char* runstart = nullptr;
    char* runend = nullptr;
    for (size_t k = kept; k < sparepages.size(); ++k) {
        const uint32_t page = sparepages[k];
        pagegivenback[page] = true;
        if (pagelist[page] != runend) {
            if (runstart) givebackmemory(runstart, static_cast<size_t>(runend - runstart));
            runstart = pagelist[page];
        }
        runend = pagelist[page] + pagesize;
    }
    if (runstart) givebackmemory(runstart, static_cast<size_t>(runend - runstart));
    sparepages.resize(kept);
}

#ifdef BRELM_WINDOWCHECKS
void retiredtokenread() {
    std::fputs("Internal error: a token the formatter had let go of was read\n", stderr);
    std::abort();
}

void takentokenchanged() {
    std::fputs("Internal error: a token whose text went into the result was changed\n", stderr);
    std::abort();
}
#endif

tokenlist::chain tokenlist::detachtail(iterator pos) {
    token* first = pos.node;
    if (first == head) return {};
    chain c{first, at(head->previd())};
    token* before = at(first->previd());
    before->nextid() = headid;
    head->previd() = first->previd();
    first->previd() = 0;
    c.last->nextid() = 0;
    countknown = false;
    watchall(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    return c;
}

void tokenlist::attachtail(chain c) {
    if (!c.first) return;
    token* before = at(head->previd());
    before->nextid() = idof(c.first);
    c.first->previd() = idof(before);
    c.last->nextid() = headid;
    head->previd() = idof(c.last);
    countknown = false;
    watchall(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    forgetcolumnsfrom(c.first);
}
