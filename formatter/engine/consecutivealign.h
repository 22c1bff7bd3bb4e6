// State of the alignment rules: the open aligned lists, the rows of a consecutive-alignment
// group and the declaration-alignment group that brackets save and restore.
#pragma once

#include "settings.h"
#include "tokencontext.h"

#include <cstdint>
#include <string>
#include <vector>

// One open aligned list (a select list, the tables after FROM, a condition ...).
struct alignedlistentry {
    std::string word;          // the word that requested the list
    int32_t column = 0;        // the list's alistcol
    int32_t bracketlevel = 0;  // bracket depth when the list started
    int32_t blocklevel = 0;    // block depth when the list started
    position starttoken;       // the token the list is anchored at
    int32_t statement = 0;     // the statement's start position when the list started
    int32_t line = 0;          // source line where the list started
    char nested = 0;           // another aligned list was open already
    static alignedlistentry autoarraydefault() { return {}; }
};

// One line of an alignment group: the token to line up and its display column.
struct alignrow {
    position token;
    char runend = 0;     // last row of a run
    int32_t column = 0;  // filled when the group ends
    char aligned = 1;    // takes part in the alignment
    int32_t line = 0;    // source line of the row
};

// A row as a group's padding found it: where its operator stood in the source and on its line.
struct rowlayout {
    int64_t offset = 0;
    int32_t column = 0;
    char aligned = 0;
    char runend = 0;
    bool operator==(const rowlayout&) const = default;
};

// The blanks in front of a snapshot token on its output line, its indentation included, as
// they were when the snapshot was taken: the limit rules may have changed them since.
struct lineblanks {
    std::vector<std::pair<position, std::string>> texts;
    position before;        // the token in front of the snapshot token then
    bool relative = false;  // the line keeps its shape (-rs): its indentation is read again
};

// The token list's edit watches of the walks along a line that note what they saw: the
// walk ahead for a group's operators, and one for each row noted on an output line.
constexpr size_t operatorsaheadwatch = 0;
constexpr size_t firstrowlinewatch = 1;
constexpr size_t rowlinewatches = 4;
constexpr size_t linestartwatch = firstrowlinewatch + rowlinewatches;
// The times a group is formed again at most: one whose rows keep changing is left as it is.
constexpr int32_t maxregroups = 6;
static_assert(linestartwatch < tokenlist::editwatches, "each walk has a watch of its own");

// The start of the line of a token beyond the column limit, noted so that the next token of
// a line the limit cannot part walks back only to that token while no edit touched the line.
struct notedlinestart {
    position start;
    const token* known = nullptr;  // compared only; nullptr: nothing noted
    int64_t knownoffset = -1;
};

// A row known to stand on one output line with a later token, noted so that the next question
// for that row walks back only to that token while no edit touched the stretch: the first of
// many operators on one long line is not walked back to from each of the others.
struct rowonline {
    const token* row = nullptr;  // compared only; nullptr: nothing noted
    const token* known = nullptr;
    int64_t knownoffset = -1;
};

// The group's operators that a walk from a token to the end of its line met, noted so that
// the next walk on that line goes on from where this one stopped while nothing at or after
// its token changed: one long line that the limit parts many times is walked once.
struct operatorsahead {
    std::string op;
    const token* from = nullptr;  // the token the walk began at, compared only; nullptr: none
    int64_t fromoffset = -1;
    position stop;  // where it stopped: the line's end or the second operator
    int64_t stopoffset = 0;
    bool lineended = false;       // it stopped at the line's end
    const token* last = nullptr;  // the list's last token when the walk reached the list's end
    int64_t found[2] = {};        // the offsets of the operators it met, in order
    int32_t count = 0;
};

// The declaration-alignment group: the list being aligned, its rows, and the settings it
// began with. A bracket opened inside an alias list keeps a copy and assigns it back at
// its closing bracket.
struct declarationgroup {
    char active = 0;           // a declaration list (record, cursor, table, object type,
                               // parameter or alias list) is being aligned
    char ended = 0;            // the run ends at the next token
    int32_t mode = 6;          // the declarationmode of the list
    int32_t bracketlevel = 0;  // bracket depth of the list's items
    int32_t typecolumn = 0;    // widest name end of the last run
    int32_t itemcount = 0;     // items of the run (the list rules count them)
    char severalitems = 0;     // the run has more than one item
    std::vector<alignrow> rows;
    int32_t padding = 1;  // the -ps value when the run began
    // Blanks found on the last row's line by the two latest checks, the older first: a
    // check walks back only to the older one, so a long line is not walked once per item.
    // Compared by identity only, never read.
    const token* checkedblank = nullptr;
    const token* latestblank = nullptr;
    size_t checkedrows = 0;  // rows when they were found
    // The token the column limit put a line break before after its list rules had run: laid
    // out again, it ends and starts no list a second time. Compared by identity only.
    const token* brokenbefore = nullptr;
};
