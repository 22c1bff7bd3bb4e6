// #include and #include_next in a temporary folder: the search order, the bracketing #line
// tokens, names made by macros, the nesting limit, errors, and the include cache files.
#include "marloxtesting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "testfolder.h"

// Each test runs with the temporary folder as the current directory, so the relative names that
// the tests write are the same names the preprocessor searches and prints in its #line tokens.
class includetest : public preprocessortest {
protected:
    // The files of every test go here, and its path becomes the current directory for the length
    // of the test.
    testfolder folder;
    // Holds the working directory from before SetUp so that TearDown can return to it and later
    // tests start where they began.
    std::filesystem::path previous;

    // The base SetUp runs first, then the directory change, so a.sql is written into the folder.
    // The expected output names a.sql as the top-level file, the cache header records its
    // last-write time, and touching it must remake a cache, so it has to exist even though it is
    // empty.
    void SetUp() override
    {
        preprocessortest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        folder.write("a.sql", "");
    }
    void TearDown() override { std::filesystem::current_path(previous); }

    // The name is relative to the folder, which is also the current directory, so a test passes
    // the same name to the preprocessor.
    void write(const std::string& name, const std::string& text) { folder.write(name, text); }

    // A call's result or error text, with what it wrote to the standard error stream.
    std::pair<std::string, std::string> callwitherr(const std::string& source,
                                                    const std::vector<std::string>& options = {})
    {
        // Capture starts before the call so that everything the library writes to the error stream
        // during the call is caught; GetCapturedStderr ends the capture, so the two always come in
        // pairs.
        testing::internal::CaptureStderr();
        // The call finishes in its own statement before the captured text is read, so the pair
        // holds the whole of what the call wrote.
        std::string outcome = call(source, options);
        return {outcome, testing::internal::GetCapturedStderr()};
    }

    // Moves the file's last-write time one second on.
    void touch(const std::string& name)
    {
        auto path = folder.path() / name;
        // Adding to the file's own time, rather than setting the clock's time, makes the new time
        // differ from the one a cache recorded even when both runs fall in the same second.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    }
};

TEST_F(includetest, thelastdirectoryholdingthenamewins)
{
    write("A/x.sql", "from A\n");
    write("B/x.sql", "from B\n");
    write("C/y.sql", "y in C\n");
    write("x.sql", "current\n");
    write("sub/z.sql", "z\n");
    EXPECT_EQ(call("#include \"x.sql\"\nafter\n", {"-I", "A", "-I", "B", "-I", "C"}),
              "#line 0 \"B/x.sql\"\nfrom B\n#line 1 \"a.sql\"\n\nafter\n");
    // With the order reversed, A comes last and wins. With only C, which lacks x.sql, the file in
    // the current folder is found.
    EXPECT_EQ(call("#include \"x.sql\"\n", {"-I", "B", "-I", "A", "-I", "C"}),
              "#line 0 \"A/x.sql\"\nfrom A\n#line 1 \"a.sql\"\n\n");
    EXPECT_EQ(call("#include \"x.sql\"\n", {"-I", "C"}), "#line 0 \"x.sql\"\ncurrent\n#line 1 \"a.sql\"\n\n");
    // The backslash in the name is read as a slash, and the "./" of the directory stays in the
    // printed path.
    EXPECT_EQ(call("#include \"sub\\z.sql\"", {"-I", "./"}), "#line 0 \"./sub/z.sql\"\nz\n#line 1 \"a.sql\"\n");
    // A system name searches the system list only.
    EXPECT_EQ(call("x\n#include <x.sql>\n"),
              "a.sql line 2:file x.sql is not found in the known paths in #include\nAt source:x\n#include <x.sql><<\n");
    // -sI puts C on the system list that a <...> name searches; the text after the closing ">"
    // stays on the line after the returning #line token.
    EXPECT_EQ(call("#include <y.sql> tail\n", {"-I", "C", "-sI", "C"}),
              "#line 0 \"C/y.sql\"\ny in C\n#line 1 \"a.sql\"\n tail\n");
}

TEST_F(includetest, includenextsearchesthedirectoriesafterthecurrentone)
{
    // Each x.sql includes the next x.sql after its own directory.
    write("A/x.sql", "A\n#include_next \"x.sql\"\n");
    write("B/x.sql", "B\n#include_next \"x.sql\"\n");
    write("C/other.sql", "");
    write("x.sql", "current\n");
    EXPECT_EQ(call("#include \"x.sql\"\n", {"-I", "A", "-I", "B", "-I", "C"}),
              "#line 0 \"B/x.sql\"\nB\n#line 0 \"x.sql\"\ncurrent\n#line 2 \"B/x.sql\"\n\n#line 1 \"a.sql\"\n\n");
    write("D/y.sql", "#include_next \"x.sql\"\n");
    EXPECT_EQ(callwitherr("#include \"y.sql\"\n", {"-I", "D"}).first,
              "D/y.sql line 1:the filename of #include_next is not the same as of the current file\n"
              "At source:#include_next \"x.sql\"<<\n");
}

TEST_F(includetest, namesmadebymacros)
{
    write("inc/x.sql", "x\n");
    EXPECT_EQ(call("#define F \"x.sql\"\n#include F\nnext\n", {"-I", "inc"}),
              "#line 0 \"inc/x.sql\"\nx\n#line 3 \"a.sql\"\nnext\n");
    // A macro that expands to <x.sql> searches the system list given by -sI.
    EXPECT_EQ(call("#define D <x.sql>\n#include D\n", {"-sI", "inc"}), "#line 0 \"inc/x.sql\"\nx\n#line 3 \"a.sql\"\n");
    // In a skipped section nothing is searched or expanded.
    EXPECT_EQ(call("#if 0\n#include \"missing.sql\"\n#include MISSING\n#include_next NAME\n#endif\nz\n"), "\nz\n");
}

TEST_F(includetest, nameerrors)
{
    // One bad source and the exact error text it must give.
    struct row {
        std::string source;
        std::string error;
    };
    const row rows[] = {
        {"#include\n", "a.sql line 1:filename is empty in #include\nAt source:#include<<\n"},
        {"#include_next 5\n", "a.sql line 1:filename is empty in #include_next\nAt source:#include_next 5<<\n"},
        {"#include \"x.sql\nmore\n", "a.sql line 2:closing \" not found\nAt source:#include \"x.sql\nmore<<\n"},
        {"#include <x.sql\n", "a.sql line 1:closing > not found in #include\nAt source:#include <x.sql<<\n"},
        {"#define F <x.sql\n#include F\n",
         "a.sql line 2:closing > not found in #include\nAt source:#define F <x.sql\n#include F<<\n"},
        {"#include \"none.sql\"\n",
         "a.sql line 1:file none.sql is not found in the known paths in #include\nAt source:#include \"none.sql\"<<\n"},
        {"#include_next \"sub/a.sql\"\n",
         "a.sql line 1:file sub/a.sql is not found in the known paths in #include_next\n"
         "At source:#include_next \"sub/a.sql\"<<\n"},
    };
    // Printing the source after a failure shows which row failed.
    for (const row& r : rows)
        EXPECT_EQ(callwitherr(r.source).first, r.error) << r.source;
}

TEST_F(includetest, errorsinsideanincludenameitsfile)
{
    // Each file fails in its own way: an #error, an #if left open, a NUL byte, and a directory
    // with a .sql name.
    write("inc.sql", "a\n#error bad\n");
    write("open.sql", "#if 1\n");
    // The length form of the constructor keeps the NUL byte; a plain literal would end the string
    // at it.
    write("nul.sql", std::string("a\0b", 3));
    std::filesystem::create_directory("folder.sql");
    auto [error, err] = callwitherr("x\n#include \"inc.sql\"\n");
    EXPECT_EQ(error, "inc.sql line 2:#error:bad\nAt source:a\n#error bad<<\n");
    EXPECT_EQ(err, "Includes:\ninc.sql 2\n");
    // The #endif in the top-level text does not close the #if left open in open.sql, so the error
    // is placed in open.sql.
    EXPECT_EQ(callwitherr("#include \"open.sql\"\n#endif\n").first, "open.sql line 1:#endif not found\nAt source:#if 1<<\n");
    EXPECT_EQ(call("#include \"nul.sql\"\n"), "nul.sql: the file holds a NUL byte\n");
    EXPECT_EQ(call("#include \"folder.sql\"\n"), "folder.sql: Is a directory\n");
}

// Include and preload files are regular files of at most 1 GB. A device would be read without
// end and a FIFO would wait for a writer: both are refused at once.
TEST_F(includetest, onlyregularfilesofboundedsizeareread)
{
    // ASSERT stops the test if the FIFO cannot be made, since the checks that follow depend on it.
    ASSERT_EQ(mkfifo("pipe.sql", 0600), 0);
    write("huge.sql", "");
    // 2^30 + 1 bytes is one byte over the 1 GB limit; a sparse file needs no disk space for that
    // size.
    std::filesystem::resize_file("huge.sql", (uintmax_t(1) << 30) + 1);  // sparse
    EXPECT_EQ(call("#include \"/dev/zero\"\n"), "/dev/zero: it is not a regular file\n");
    EXPECT_EQ(call("#include \"pipe.sql\"\n"), "pipe.sql: it is not a regular file\n");
    EXPECT_EQ(call("#include \"huge.sql\"\n"), "huge.sql: the file is larger than 1 GB\n");
    // -pf preloads a file and goes through the same checks, and its message begins with "could not
    // preload file".
    EXPECT_EQ(call("x\n", {"-pf", "/dev/zero"}), "could not preload file /dev/zero: it is not a regular file\n");
    EXPECT_EQ(call("x\n", {"-pf", "pipe.sql"}), "could not preload file pipe.sql: it is not a regular file\n");
    EXPECT_EQ(call("x\n", {"-pf", "huge.sql"}), "could not preload file huge.sql: the file is larger than 1 GB\n");
}

TEST_F(includetest, includesnestnodeeperthanthelimit)
{
    write("self.sql", "#include \"self.sql\"\n");
    // self.sql includes itself until the nesting limit stops it.
    auto [error, err] = callwitherr("#include \"self.sql\"\n");
    EXPECT_EQ(error, "self.sql line 1:#include nested too deeply\nAt source:#include \"self.sql\"<<\n");
    // Given the trace format seen above, a header line plus one line per open include, 201 line
    // breaks mean 200 entries.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 201);
    write("d1.sql", "#include \"d2.sql\"\n");
    write("d2.sql", "deep\n");
    // Two levels nest without trouble; each return names the including file and the line of its
    // directive.
    EXPECT_EQ(call("#include \"d1.sql\"\n"),
              "#line 0 \"d1.sql\"\n#line 0 \"d2.sql\"\ndeep\n#line 1 \"d1.sql\"\n\n#line 1 \"a.sql\"\n\n");
}

TEST_F(includetest, abyteordermarkhidesnodirectiveofanincludedorpreloadedfile)
{
    // Both files begin with the UTF-8 byte order mark, and their first line is a directive that
    // must still be seen.
    write("i.sql", "\xEF\xBB\xBF#define x 1\ny := x;\n");
    write("p.sql", "\xEF\xBB\xBF#define z 2\n");
    // Both x from the included file and z from the preloaded file expand, so neither #define was
    // hidden by the mark.
    EXPECT_EQ(call("#include \"i.sql\"\nz;\n", {"-pf", "p.sql"}),
              "#line 0 \"i.sql\"\ny := 1\n;\n#line 1 \"a.sql\"\n\n2\n;\n");
}

TEST_F(includetest, inclusionsthatdoubleateachlevelrunoutofbudget)
{
    // 2^40 inclusions, none of them deep.
    for (int level = 1; level <= 40; ++level) {
        // Each level includes the next file twice, so the count of inclusions doubles at every
        // level while the depth stays at 41, under the nesting limit; only the byte budget can
        // stop it.
        std::string next = "#include \"f" + std::to_string(level + 1) + ".sql\"\n";
        write("f" + std::to_string(level) + ".sql", next + next);
    }
    write("f41.sql", "");
    std::string error = callwitherr("#include \"f1.sql\"\n").first;
    // Only fixed parts of the message are checked, since the numbers in it are not pinned here.
    EXPECT_NE(error.find(":included texts exceed "), std::string::npos) << error;
    EXPECT_NE(error.find(" bytes in all\nAt source:"), std::string::npos) << error;
}

TEST_F(includetest, linenumberinginsideandafteraninclude)
{
    write("i.sql", "y := __line__ || __file__;\n#define q 1\nz\n");
    // Each file numbers its own lines; __file__ names the top-level file.
    EXPECT_EQ(call("#line 100 \"z.sql\"\n#include \"i.sql\"\nx := __line__;\n"),
              "#line 0 \"i.sql\"\ny := '1' || 'a.sql';\nz\n#line 100 \"z.sql\"\n\nx := '101';\n");
    // Under ld the #line tokens inside the include name the include.
    EXPECT_EQ(call("#include \"i.sql\"\n", {"-ld+"}),
              "#line 0 \"i.sql\"\ny := '1' || 'a.sql';\n#line 3 \"i.sql\"\nz\n#line 1 \"a.sql\"\n#line 1 \"a.sql\"\n\n");
}

TEST_F(includetest, thelineafteranincludedtextstartsafreshline)
{
    // The file's last line has no line break: the #line token must not join its last word.
    write("n.sql", "begin\n  null;\nend");
    // A line break is added after "end" before the #line token.
    EXPECT_EQ(call("#include \"n.sql\"\n;\n"),
              "#line 0 \"n.sql\"\nbegin\n  null;\nend\n#line 1 \"a.sql\"\n\n;\n");
}

TEST_F(includetest, anincludedtextisreadonce)
{
    write("i.sql", "first\n");
    EXPECT_EQ(call("#include \"i.sql\"\n#include \"i.sql\"\n"),
              "#line 0 \"i.sql\"\nfirst\n#line 1 \"a.sql\"\n\n#line 0 \"i.sql\"\nfirst\n#line 2 \"a.sql\"\n\n");
    // The file changes on disk, yet the next call on this fixture still gives "first": the text
    // read before is kept in the fixture's state (a later test clears state.includes.filetexts to
    // force a new read).
    write("i.sql", "second\n");
    EXPECT_EQ(call("#include \"i.sql\"\n"), "#line 0 \"i.sql\"\nfirst\n#line 1 \"a.sql\"\n\n");
}

TEST_F(includetest, cachefileiswrittenandreused)
{
    write("inc/x.sql", "#include \"y.sql\"\nx\n");
    write("inc/y.sql", "y := m(1);\n");
    const std::vector<std::string> options = {"-c+", "-I", "inc"};
    // m takes two parameters but is called with one, and the recorded macro list must still be
    // "(p:0;q:1;)".
    const std::string source = "#define m(p, q) [p]\n#include \"x.sql\"\n";
    const std::string expected = "#line 0 \"inc/x.sql\"\n#line 0 \"inc/y.sql\"\ny := [1]\n;\n#line 1 \"inc/x.sql\"\n\nx\n"
                                 "#line 2 \"a.sql\"\n\n";
    // Without -t+ the library writes nothing on the host's error stream.
    auto first = callwitherr(source, options);
    EXPECT_EQ(first.first, expected);
    EXPECT_EQ(first.second, "");
    // The cache lies beside the included file, not in the current folder.
    EXPECT_FALSE(std::filesystem::exists("inc_x_sql.cch"));
    // The cache name replaces the dot with "_", adds ".cch", and sits in the included file's
    // folder.
    std::string content = folder.read("inc/x_sql.cch");
    std::string head;
    // The expected head, in order: a version tag; each file with its last-write time (top-level,
    // include, nested include); an end marker; each macro with its parameters and body; an end
    // marker. Each item ends in a NUL byte.
    for (const std::string& item :
         {std::string("cpptodcachefilev0.1"), std::string("a.sql"), std::to_string(*lastwritetime("a.sql")),
          std::string("inc/x.sql"), std::to_string(*lastwritetime("inc/x.sql")), std::string("inc/y.sql"),
          std::to_string(*lastwritetime("inc/y.sql")), std::string("#endofincludedfiles"), std::string("m"),
          std::string("(p:0;q:1;)"), std::string("[p]"), std::string("#endofmacros")}) {
        head += item;
        head += '\0';
    }
    EXPECT_EQ(content.substr(0, head.size()), head);
    // The file ends in a NUL byte as well; a test below cuts this byte to damage a cache.
    EXPECT_EQ(content.back(), '\0');

    std::vector<std::string> traced = options;
    traced.push_back("-t+");
    // With -t+ the trace shows the cache was read, and the output is unchanged.
    auto second = callwitherr(source, traced);
    EXPECT_EQ(second.first, expected);
    EXPECT_EQ(second.second, "cache read\n");
    // Only includes in a top-level text have a cache file.
    EXPECT_FALSE(std::filesystem::exists("inc/y_sql.cch"));
}

TEST_F(includetest, cacheisremadewhenitsgroundschange)
{
    // x.sql includes y.sql, so the cache depends on three files and on the macros defined before
    // the include.
    write("inc/x.sql", "#include \"y.sql\"\nx\n");
    write("inc/y.sql", "y\n");
    const std::vector<std::string> options = {"-c+", "-t+", "-I", "inc"};
    const std::string source = "#include \"x.sql\"\n";
    const std::string generated = "generate cache true inc/x.sql\ncache generated\n";
    EXPECT_EQ(callwitherr(source, options).second, generated);
    EXPECT_EQ(callwitherr(source, options).second, "cache read\n");
    // A newer time on a nested include, or on the top-level file, makes the recorded time stale,
    // so the cache is made again.
    touch("inc/y.sql");
    EXPECT_EQ(callwitherr(source, options).second, generated);
    touch("a.sql");
    EXPECT_EQ(callwitherr(source, options).second, generated);
    // A macro defined before the include changes the recorded macros. Running again without it
    // differs from that newest cache, so it is remade once more.
    EXPECT_EQ(callwitherr("#define more 1\n" + source, options).second, generated);
    EXPECT_EQ(callwitherr(source, options).second, generated);
    // A damaged file is remade.
    std::string content = folder.read("inc/x_sql.cch");
    // Cutting the last byte, the final NUL, makes the file unreadable as a cache; it is remade,
    // and the run after that reads it.
    folder.write("inc/x_sql.cch", content.substr(0, content.size() - 1));
    EXPECT_EQ(callwitherr(source, options).second, generated);
    EXPECT_EQ(callwitherr(source, options).second, "cache read\n");
    // A file of the same cache name that was made for another path is not taken.
    write("inc/x_sql", "other\n");
    auto other = callwitherr("#include \"x_sql\"\n", options);
    EXPECT_EQ(other.first, "#line 0 \"inc/x_sql\"\nother\n#line 1 \"a.sql\"\n\n");
    EXPECT_EQ(other.second, "generate cache true inc/x_sql\ncache generated\n");
}

TEST_F(includetest, cacheisnotrecordedwhentheoutputdependsonmore)
{
    // The loop's trace must show generation starting, and no cache file must appear for any of
    // these texts.
    const std::vector<std::string> options = {"-c+", "-t+", "-ld-", "-kld-"};
    // A macro defined or undefined, a warning, a #line, and __line__ or __file__ each make the
    // output depend on more than the included text.
    const std::string contents[] = {"#define q 1\n", "#undef q\n", "#warning w\n", "#line 5\n", "x := __line__;\n",
                                    "x := __file__;\n"};
    for (const std::string& text : contents) {
        write("i.sql", text);
        // Clearing the kept texts makes the call read the i.sql just written, not the text from
        // the previous pass.
        state.includes.filetexts.clear();
        std::filesystem::remove("i_sql.cch");
        EXPECT_EQ(callwitherr("#include \"i.sql\"\n", options).second, "generate cache true i.sql\n") << text;
        EXPECT_FALSE(std::filesystem::exists("i_sql.cch")) << text;
    }
    write("j.sql", "j\n");
    // Without -t+ nothing is traced; what is checked is that -ld+ or -kld+ leaves no cache file.
    EXPECT_EQ(callwitherr("#include \"j.sql\"\n", {"-c+", "-ld+"}).second, "");
    EXPECT_EQ(callwitherr("#include \"j.sql\"\n", {"-c+", "-ld-", "-kld+"}).second, "");
    EXPECT_FALSE(std::filesystem::exists("j_sql.cch"));
}

// A file of the cache's name that is no cache file is the user's: the recording leaves it, and
// a link or a FIFO there is neither followed nor waited on.
TEST_F(includetest, acachenevertakestheplaceofanotherfile)
{
    write("victim.txt", "keep\n");
    write("inc/x.sql", "x\n");
    write("inc/x_sql.cch", "notes\n");
    write("inc/y.sql", "y\n");
    // y's cache name is a link that leads out of inc to victim.txt.
    std::filesystem::create_symlink("../victim.txt", "inc/y_sql.cch");
    write("inc/z.sql", "z\n");
    // z's cache name is a FIFO, which would block an open for writing until a reader came.
    ASSERT_EQ(mkfifo("inc/z_sql.cch", 0600), 0);
    const std::vector<std::string> options = {"-c+", "-t+", "-I", "inc"};
    // Each run must give the right output and trace that the cache was not written because the
    // file already there is not a cache.
    for (const char* name : {"x", "y", "z"}) {
        const std::string file = std::string("inc/") + name + ".sql";
        auto run = callwitherr(std::string("#include \"") + name + ".sql\"\n", options);
        EXPECT_EQ(run.first, "#line 0 \"" + file + "\"\n" + name + "\n#line 1 \"a.sql\"\n\n");
        EXPECT_EQ(run.second, "generate cache true " + file + "\ncache not written: inc/" + name +
                                  "_sql.cch is no cache file\n");
    }
    // The regular file, the link, the file it leads to, and the FIFO all remain as they were.
    EXPECT_EQ(folder.read("inc/x_sql.cch"), "notes\n");
    EXPECT_TRUE(std::filesystem::is_symlink("inc/y_sql.cch"));
    EXPECT_EQ(folder.read("victim.txt"), "keep\n");
    EXPECT_TRUE(std::filesystem::is_fifo("inc/z_sql.cch"));

    // Nor is a cache read through a link at its name, however good the cache it leads to.
    write("inc/w.sql", "w\n");
    const std::string source = "#include \"w.sql\"\n";
    // This first call writes a valid cache for w.sql.
    callwitherr(source, options);
    std::filesystem::rename("inc/w_sql.cch", "planted.cch");
    std::filesystem::create_symlink("../planted.cch", "inc/w_sql.cch");
    // The good cache reached through the link is not read; generation starts again, and the write
    // is refused at the link.
    EXPECT_EQ(callwitherr(source, options).second,
              "generate cache true inc/w.sql\ncache not written: inc/w_sql.cch is no cache file\n");
    EXPECT_TRUE(std::filesystem::is_symlink("inc/w_sql.cch"));
}

TEST_F(includetest, afolderthatrefusesthecacheleavesthecallasitis)
{
    // Permission bits do not stop root from writing, so the test would not hold under root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const std::vector<std::string> options = {"-c+", "-t+"};
    write("ro/r.sql", "r\n");
    // Read and execute only: r.sql can be read, but no file can be made in the folder.
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto run = callwitherr("#include \"ro/r.sql\"\n", options);
    // Write access comes back right after the call, before the checks, so the folder is writable
    // again whatever they find.
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
    EXPECT_EQ(run.first, "#line 0 \"ro/r.sql\"\nr\n#line 1 \"a.sql\"\n\n");
    EXPECT_EQ(run.second, "generate cache true ro/r.sql\ncache not written: ro/r_sql.cch: Permission denied\n");
}

TEST(includecache, cachefilenames)
{
    // Backslashes, the colon and the dot each become "_", giving C__inc_x_sql.cch.
    EXPECT_EQ(cachefilenamefor("C:\\inc\\x.sql"), "C__inc_x_sql.cch");
    // The dots of ".." and the slashes of the folder part stay; only the last name changes, so
    // x.y.sql becomes x_y_sql.cch.
    EXPECT_EQ(cachefilenamefor("../inc/x.y.sql"), "../inc/x_y_sql.cch");
    EXPECT_EQ(cachefilenamefor("/usr/share/a:b.sql"), "/usr/share/a_b_sql.cch");
}

TEST_F(includetest, alongincludeiscachedwhole)
{
    // Many more tokens than the output joins at once: the recording must still see them all.
    std::string body;
    std::string expanded;
    // 10000 lines of "v m;", each expanding to "v [1]", then ";" on its own line.
    for (int i = 0; i < 10000; ++i) {
        body += "v m;\n";
        expanded += "v [1]\n;\n";
    }
    write("inc/big.sql", body);
    const std::string source = "#define m [1]\n#include \"big.sql\"\n";
    const std::string expected = "#line 0 \"inc/big.sql\"\n" + expanded + "#line 2 \"a.sql\"\n\n";
    // A run without the cache fixes the reference text that the writing run and the reading run
    // must both give.
    EXPECT_EQ(call(source, {"-I", "inc"}), expected);
    const std::vector<std::string> options = {"-c+", "-t+", "-I", "inc"};
    auto first = callwitherr(source, options);
    EXPECT_EQ(first.first, expected);
    EXPECT_EQ(first.second, "generate cache true inc/big.sql\ncache generated\n");
    auto second = callwitherr(source, options);
    EXPECT_EQ(second.first, expected);
    EXPECT_EQ(second.second, "cache read\n");
}
