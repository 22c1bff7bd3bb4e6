// Taking and putting back the snapshots of the rewinds, and the slice of the loop state that a
// token formatted anew gets back.
#include "formatter.h"
#include "rewinds.h"

// Copies each field from the part of the loop state that holds it (output line, alignment, blocks,
// statement, directives, brackets). The subprogram names themselves are not copied: only their
// count is kept in units, which restore uses to drop routine headers opened since.
void layoutvalues::take(const loopstate& loop) {
    linecolumn = loop.outputline.linecolumn;
    lineitems = loop.outputline.lineitems;
    alignmentrequested = loop.alignment.alignmentrequested;
    alistlevel = loop.alignment.alistlevel;
    processingalignedlist = loop.alignment.processingalignedlist;
    alistcol = loop.alignment.alistcol;
    endalistcomma = loop.alignment.endalistcomma;
    loopheaderopen = loop.blocks.loopheaderopen;
    afterend = loop.blocks.afterend;
    keeprelative = loop.statement.keeprelative;
    relativeindent = loop.statement.relativeindent;
    relativeindentsequence = loop.statement.relativeindentsequence;
    andcolumn = loop.statement.andcolumn;
    logicalcolumn = loop.statement.logicalcolumn;
    keywordcolumn = loop.statement.keywordcolumn;
    statementstate = loop.statement.statementstate;
    statementcountdown = loop.statement.statementcountdown;
    headerpending = loop.statement.headerpending;
    createpending = loop.statement.createpending;
    linebreakstate = loop.outputline.linebreakstate;
    keeplinebreak = loop.outputline.keeplinebreak;
    removelinebreaks = loop.outputline.removelinebreaks;
    blocklevel = loop.blocks.blocklevel;
    begincount = loop.blocks.begincount;
    units = loop.blocks.subprogramnames.size();
    directivetext = loop.directives.directivetext;
    indeclarations = loop.statement.indeclarations;
    // Only a header's IS or AS reaches it: while none is pending it cannot change.
    isasreached = headerpending ? loop.blocks.blockstack.peek(loop.blocks.blocklevel).isasreached : 1;
    listcolumn = loop.brackets.listcolumn;
    bracketlistpending = loop.brackets.bracketlistpending;
    bracketlistmethod = loop.brackets.bracketlistmethod;
    bracketlistset = loop.brackets.bracketlistset;
}

void layoutvalues::restore(loopstate& loop) const {
    loop.outputline.linecolumn = linecolumn;
    loop.outputline.lineitems = lineitems;
    loop.alignment.alignmentrequested = alignmentrequested;
    loop.alignment.alistlevel = alistlevel;
    loop.alignment.processingalignedlist = processingalignedlist;
    loop.alignment.alistcol = alistcol;
    loop.alignment.endalistcomma = endalistcomma;
    loop.blocks.loopheaderopen = loopheaderopen;
    loop.blocks.afterend = afterend;
    loop.statement.keeprelative = keeprelative;
    loop.statement.relativeindent = relativeindent;
    loop.statement.relativeindentsequence = relativeindentsequence;
    loop.statement.andcolumn = andcolumn;
    loop.statement.logicalcolumn = logicalcolumn;
    loop.statement.keywordcolumn = keywordcolumn;
    loop.statement.statementstate = statementstate;
    loop.statement.statementcountdown = statementcountdown;
    loop.statement.headerpending = headerpending;
    loop.statement.createpending = createpending;
    loop.outputline.linebreakstate = linebreakstate;
    loop.outputline.keeplinebreak = keeplinebreak;
    loop.outputline.removelinebreaks = removelinebreaks;
    loop.blocks.blocklevel = blocklevel;
    loop.blocks.begincount = begincount;
    loop.directives.directivetext = directivetext;
    loop.statement.indeclarations = indeclarations;
    // blocklevel was put back above, so this writes the block entry at the token's start level,
    // the one take read with peek; while no header is pending, the stored 1 is never written.
    if (headerpending) loop.blocks.blockstack.at(blocklevel).isasreached = isasreached;
    loop.brackets.listcolumn = listcolumn;
    loop.brackets.bracketlistpending = bracketlistpending;
    loop.brackets.bracketlistmethod = bracketlistmethod;
    loop.brackets.bracketlistset = bracketlistset;
    // Both lists are cut to the same length, so each remaining name keeps its begin entry; lists
    // no longer than units are left as they are.
    if (loop.blocks.subprogramnames.size() > units) {
        loop.blocks.subprogramnames.resize(units);
        loop.blocks.subprogrambegins.resize(units);
    }
}

void formatter::take(rewindstate& r) const {
    // Assigning *this to a loopstate copies only the formatter's loopstate base; the settings and
    // the rest of the formatter are taken below or not at all.
    r.loop = *this;
    // The settings differ from the file's only while an -ifs block is applied.
    r.settingssaved = !savedsettings.empty();
    if (r.settingssaved) {
        r.workingsettings = s;
        r.savedsettings = savedsettings;
    } else {
        // A reused snapshot keeps no older list; workingsettings is left as it was, since restore
        // reads it only when settingssaved is true.
        r.savedsettings.clear();
    }
}

void formatter::restore(const rewindstate& r, position at, keptparts kept) {
    // At a branch of conditional compilation, outputline and directives are moved out before the
    // whole loop state is overwritten and moved back after it, so they are the only parts of the
    // present state that survive.
    if (kept == keptparts::lineanddirectives) {
        linepart keptline = std::move(outputline);
        directivepart keptdirectives = std::move(directives);
        static_cast<loopstate&>(*this) = r.loop;
        outputline = std::move(keptline);
        directives = std::move(keptdirectives);
    } else {
        static_cast<loopstate&>(*this) = r.loop;
    }
    // Settings follow the snapshot: when it was taken inside an -ifs block, the working settings
    // and the saved list come back as they were then.
    if (r.settingssaved) {
        s = r.workingsettings;
        savedsettings = r.savedsettings;
    } else if (!savedsettings.empty()) {
        // An -ifs block applied after the snapshot: the file's settings come back.
        s = savedsettings.front();
        savedsettings.clear();
    }
    forgetindentsums();
    if (kept == keptparts::lineanddirectives) {
        // A statement that began in another branch is not formatted again from its start.
        rewinds.statementsnapshottaken = false;
        return;
    }
    // A full rewind goes on at the snapshot token: at is dereferenced here, so it has to point at
    // a token, not at the list's end.
    currenttoken = at;
    currentword = at->text();
    // The column bookkeeping restarts at the snapshot token, whose line the padding may have
    // widened.
    trackedcolumn = tokencolumn(at);
}
