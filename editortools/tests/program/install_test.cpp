// Installing from the command line: tolvane -nogui -if FILE -e TARGET -it TOOL [-o].
#include "tolvanerun.h"

#include <regex>

namespace {

// XML declaration that begins every file the program saves; its exact quoting matters because
// saved files are compared byte for byte.
const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>";

// One tool row of the settings file; installedin holds the targets the tool is already in,
// separated by commas, and an empty value means none.
struct Tool {
    std::string name, cmdline, installedin;
};

// Builds one <tool> element with CRLF line ends; curdir and logparser are fixed, so every
// installed block is expected to carry DefaultDir=/work and LogParser=%F:%L.
std::string toolelement(const Tool& tool) {
    return CrLf({"\t\t<tool>", "\t\t\t<name>" + tool.name + "</name>", "\t\t\t<cmdline>" + tool.cmdline + "</cmdline>",
                 "\t\t\t<curdir>/work</curdir>", "\t\t\t<logparser>%F:%L</logparser>",
                 "\t\t\t<installedin>" + tool.installedin + "</installedin>", "\t\t</tool>"});
}

// The block expected under +Tools of links.ini for one tool, with LF line ends unlike the CRLF
// settings file; the command line is split into program and params, e.g. "brelm2 -w" gives
// Command=brelm2 and Params=-w.
std::string linksblock(const std::string& name, const std::string& program, const std::string& params) {
    return "\t" + name + "\n\t\tCommand=" + program + "\n\t\tParams=" + params +
           "\n\t\tDefaultDir=/work\n\t\tCaptureOutp=1\n\t\tLogParser=%F:%L\n\t\tLogType=0\n";
}

// Counts non-overlapping hits: each search resumes past the whole piece, so "aaaa" holds "aa"
// twice, not three times.
size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

// Starting links.ini: one tool already under +Tools and a +Other section after it, so a test can
// see the new block land at the end of +Tools, before +Other, with the old lines kept.
const std::string links = "[Config]\nWWW\nhttp://example.org\n+Tools\n\tbrelm (all files)\n\t\tCommand=all\n+Other\n";

}  // namespace

// Fixture for window-less installs; before each test it lays down the starting links file in the
// pspad folder and an empty backups folder.
class CommandLineInstall : public TolvaneTest {
protected:
    void SetUp() override {
        TolvaneTest::SetUp();
        Write("pspad/links.ini", links);
        // The backup directory is made here because the program does not create a missing backup
        // directory itself (see the startup test on -bd).
        std::filesystem::create_directories(root / "backups");
    }
    // The settings file with these tools, the targets' folders and the backup directory.
    void Settings(const std::vector<Tool>& tools, const std::vector<std::pair<std::string, std::string>>& targets,
                  const std::string& backupdir) {
        // An empty tool list is written as the self-closing <tools/>, the same form the program
        // saves when it has no tools.
        std::string text = CrLf({header, "<!DOCTYPE Gantrel>", "<Gantrel>"});
        if (tools.empty()) {
            text += CrLf({"\t<tools/>"});
        } else {
            text += CrLf({"\t<tools>"});
            for (const Tool& tool : tools) text += toolelement(tool);
            text += CrLf({"\t</tools>"});
        }
        text += CrLf({"\t<ides>"});
        // Each pair becomes one <ide> row, written in the order given.
        for (const auto& [name, dir] : targets)
            text += CrLf({"\t\t<ide>", "\t\t\t<name>" + name + "</name>", "\t\t\t<dir>" + dir + "</dir>", "\t\t</ide>"});
        // backupdir is stored in the settings and used unless -bd names another directory.
        text += CrLf({"\t</ides>", "\t<backupdir>" + backupdir + "</backupdir>", "</Gantrel>"});
        Write("s.xml", text);
    }
    // A single tool brelm and a single target whose directory holds the links file; installedin
    // defaults to empty.
    void PspadSettings(const std::string& cmdline, const std::string& installedin = "") {
        Settings({{"brelm", cmdline, installedin}}, {{"Pspad", Path("pspad")}}, Path("backups"));
    }
    programresult Install(const std::string& target, const std::string& tool, std::vector<std::string> more = {},
                          const std::optional<std::string>& input = std::nullopt) {
        // Switches follow the order shown in the help text; extra ones such as -o are appended
        // after the tool name.
        std::vector<std::string> arguments = {"-nogui", "-if", Path("s.xml"), "-e", target, "-it", tool};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Tolvane(arguments, input);
    }
    // Backups of a target are kept in a folder named after the target inside the backup directory.
    std::vector<std::string> Backups(const std::string& target) const { return Listing("backups/" + target); }
};

// A full successful install: exit 0, every message on standard error, the old links file backed up
// and listed, and the target added to installedin.
TEST_F(CommandLineInstall, TheMainRoad) {
    // %GRInstallDir% is replaced by the program's folder, so this line becomes Command=<bin>/brelm
    // with Params=-i %File% -l %Line%.
    PspadSettings("%GRInstallDir%/brelm -i %File% -l %Line%", "Textpad 5");
    programresult r = Install("Pspad", "brelm");
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.err, "Installed tool brelm in Pspad.\nDone\n");
    EXPECT_EQ(r.out, "");
    // The new block follows the existing tool and comes before +Other, so the +Tools section grows
    // in place.
    EXPECT_EQ(Read("pspad/links.ini"), "[Config]\nWWW\nhttp://example.org\n+Tools\n\tbrelm (all files)\n\t\tCommand=all\n" +
                                           linksblock("brelm", bin.string() + "/brelm", "-i %File% -l %Line%") + "+Other\n");
    std::vector<std::string> files = Backups("Pspad");
    ASSERT_EQ(files.size(), 1u);
    // Backup name: 32 lowercase hex characters, then the original file name; the prefix varies, so
    // only its shape is checked.
    EXPECT_TRUE(std::regex_match(files[0], std::regex("[0-9a-f]{32}links\\.ini"))) << files[0];
    EXPECT_EQ(Read("backups/Pspad/" + files[0]), links);
    std::smatch time;
    std::string list = Read("backups/backuplist.xml");
    // The time stamp is captured by pattern and fed back into the expected text, so the rest of
    // the list can be compared exactly.
    ASSERT_TRUE(std::regex_search(list, time, std::regex("<time>(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d)</time>")));
    EXPECT_EQ(list, CrLf({header, "<!DOCTYPE backups>", "<backups>", "\t<backup>", "\t\t<name>Pspad</name>",
                          "\t\t<time>" + time[1].str() + "</time>",
                          "\t\t<explanation>before installing brelm backup</explanation>",
                          "\t\t<location>" + Path("backups/Pspad/" + files[0]) + "</location>", "\t</backup>",
                          "</backups>"}));
    // The new target is appended after a comma to the value already there, and the settings are
    // saved with CRLF.
    EXPECT_NE(Read("s.xml").find("\t\t\t<installedin>Textpad 5,Pspad</installedin>\r\n"), std::string::npos);
}

TEST_F(CommandLineInstall, AnInstalledToolIsReplacedOnlyWhenAllowed) {
    PspadSettings("brelm -v");
    ASSERT_EQ(Install("Pspad", "brelm").err, "Installed tool brelm in Pspad.\nDone\n");
    std::string installed = Read("pspad/links.ini");
    // Same tool name with a new command line, so the second install finds brelm already present
    // and asks.
    PspadSettings("brelm2 -w");
    // The question reads standard input; its end means No.
    programresult r = Install("Pspad", "brelm");
    // The two sentences of the question have no space or newline between them; the text is
    // compared exactly.
    EXPECT_EQ(r.err, "brelm tool already exists.Should I overwrite it?\nDone\n");
    EXPECT_EQ(Read("pspad/links.ini"), installed);
    // A declined overwrite makes no backup; only the first install's backup exists.
    EXPECT_EQ(Backups("Pspad").size(), 1u);
    // An explicit "no" also leaves the file; only "y" below replaces it.
    r = Install("Pspad", "brelm", {}, "no\n");
    EXPECT_EQ(Read("pspad/links.ini"), installed);
    r = Install("Pspad", "brelm", {}, "y\n");
    EXPECT_EQ(r.err, "brelm tool already exists.Should I overwrite it?\nInstalled tool brelm in Pspad.\nDone\n");
    // The old brelm block is replaced where it stood, not appended, so only one brelm block
    // follows the original tool.
    std::string replaced = "[Config]\nWWW\nhttp://example.org\n+Tools\n\tbrelm (all files)\n\t\tCommand=all\n" +
                           linksblock("brelm", "brelm2", "-w") + "+Other\n";
    EXPECT_EQ(Read("pspad/links.ini"), replaced);
    PspadSettings("brelm3");
    // -o replaces without asking, so no question line appears.
    r = Install("Pspad", "brelm", {"-o"});
    EXPECT_EQ(r.err, "Installed tool brelm in Pspad.\nDone\n");
    // A command line with no arguments gives an empty Params=.
    EXPECT_EQ(Read("pspad/links.ini"), "[Config]\nWWW\nhttp://example.org\n+Tools\n\tbrelm (all files)\n\t\tCommand=all\n" +
                                           linksblock("brelm", "brelm3", "") + "+Other\n");
    // Every change was backed up first, each under a name of its own.
    std::vector<std::string> files = Backups("Pspad");
    ASSERT_EQ(files.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& file : files) contents.push_back(Read("backups/Pspad/" + file));
    // Both sides are sorted because backup names give no order to match the listing against.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {links, installed, replaced};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

// Runs back to back must not overwrite one another's backup, although the list's times only have
// second resolution.
TEST_F(CommandLineInstall, TwoQuickRunsMakeTwoBackups) {
    PspadSettings("brelm");
    ASSERT_EQ(Install("Pspad", "brelm").err, "Installed tool brelm in Pspad.\nDone\n");
    ASSERT_EQ(Install("Pspad", "brelm", {"-o"}).err, "Installed tool brelm in Pspad.\nDone\n");
    ASSERT_EQ(Install("Pspad", "brelm", {"-o"}).err, "Installed tool brelm in Pspad.\nDone\n");
    EXPECT_EQ(Backups("Pspad").size(), 3u);
    std::string list = Read("backups/backuplist.xml");
    // Counting the opening tag with its CRLF counts whole entries.
    EXPECT_EQ(Occurrences(list, "\t<backup>\r\n"), 3u);
}

TEST_F(CommandLineInstall, ARunningPspadBlocksTheInstall) {
    PspadSettings("brelm");
    // A running editor blocks the install under the name both with and without .exe.
    for (const char* name : {"PSPad.exe", "PSPad"}) {
        std::filesystem::create_directories(root / "editor");
        // A copy of /bin/sleep run under the editor's file name gives a process with exactly that
        // name.
        std::filesystem::copy_file("/bin/sleep", root / "editor" / name);
        {
            BackgroundProcess editor((root / "editor" / name).string(), {"60"});
            programresult r = Install("Pspad", "brelm");
            EXPECT_EQ(r.err, "Pspad is running.Please close the program.\nDone\n") << name;
        }
        // A blocked install leaves the links file untouched.
        EXPECT_EQ(Read("pspad/links.ini"), links);
    }
    // Another case is another program.
    std::filesystem::copy_file("/bin/sleep", root / "editor/pspad.exe");
    // The name match is case-sensitive: a lower-case pspad.exe does not block.
    BackgroundProcess other((root / "editor/pspad.exe").string(), {"60"});
    EXPECT_EQ(Install("Pspad", "brelm").err, "Installed tool brelm in Pspad.\nDone\n");
    // Only the one successful install made a backup; the blocked runs made none.
    EXPECT_EQ(Backups("Pspad").size(), 1u);
}

// Refusals that stop before any backup: a macro the target does not support, an empty command
// line, a target with no directory, and a missing or malformed links file.
TEST_F(CommandLineInstall, RefusalsAndMissingFolders) {
    Settings({{"col", "brelm -c %Col%", ""}, {"line", "brelm -l %Line%", ""}, {"empty", "", ""}},
             {{"Pspad", Path("pspad")}, {"Eclipse Galileo/Helios", Path("ws")}}, Path("backups"));
    EXPECT_EQ(Install("Pspad", "col").err, "%Col% is not supported for Pspad\nDone\n");
    EXPECT_EQ(Install("Eclipse Galileo/Helios", "line").err, "%Line% is not supported for Eclipse Galileo/Helios\nDone\n");
    // An empty command line installs nothing and reports nothing but Done.
    EXPECT_EQ(Install("Pspad", "empty").err, "Done\n");
    // This target has no row in the settings, so it has no directory.
    EXPECT_EQ(Install("Ultimate++ IDE", "line").err, "Directory is not set for Ultimate++ IDE\nDone\n");
    EXPECT_EQ(Read("pspad/links.ini"), links);
    // No refusal created a backup folder.
    EXPECT_FALSE(Exists("backups/Pspad"));
    // A links file without the tools section.
    Write("pspad/links.ini", "+Tools\n");
    programresult r = Install("Pspad", "line");
    EXPECT_EQ(r.err, "Install failed,could not find the +Tools section in configuration file for Pspad:" +
                         Path("pspad/links.ini") + "\nDone\n");
    EXPECT_EQ(r.exitcode, 1);   // a window-less run that failed says so to its caller
    // With the file gone, the message changes to name the path it expected.
    std::filesystem::remove(root / "pspad/links.ini");
    EXPECT_EQ(Install("Pspad", "line").err,
              "Configuration file for Pspad is not found:" + Path("pspad/links.ini") + "\nDone\n");
}

// The backup directory lies under a regular file, so the backup cannot be written; the install
// stops before touching links.ini, and installedin stays empty.
TEST_F(CommandLineInstall, AFailedBackupCancelsTheInstall) {
    Write("plain", "a file");
    Settings({{"brelm", "brelm", ""}}, {{"Pspad", Path("pspad")}}, Path("plain/backups"));
    programresult r = Install("Pspad", "brelm");
    // The list's save error comes after Done because save errors are reported on exit.
    EXPECT_EQ(r.err, "could not backup Pspad. Installation cancelled\nDone\nError saving the " +
                         Path("plain/backups/backuplist.xml") + " file!\n");
    EXPECT_EQ(Read("pspad/links.ini"), links);
    EXPECT_NE(Read("s.xml").find("\t\t\t<installedin></installedin>\r\n"), std::string::npos);
}

// For this target a tool becomes a macro file: %File% turns into FileName(), %SelText% into the
// selection read from the editor, and the pieces are joined with "+".
TEST_F(CommandLineInstall, TheIdeMacrosByteForByte) {
    // The macro folder must already exist; the test makes it.
    std::filesystem::create_directories(root / "upp/UppLocal");
    Settings({{"brelm", "brelm -i %File% -s %SelText%", ""}}, {{"Ultimate++ IDE", Path("upp")}}, Path("backups"));
    programresult r = Install("Ultimate++ IDE", "brelm");
    EXPECT_EQ(r.err, "Installed tool brelm in Ultimate++ IDE.\nDone\n");
    // The file name is the same on every install of this tool, so the -o run below finds it and
    // backs it up.
    EXPECT_EQ(Read("upp/UppLocal/tool_d43ade19cbd1815adf90ae8140b227ef.usc"),
              "macro \"brelm\" { .SaveCurrentFile();\n"
              "if(GetSelCount()>0) selection=Get(GetSelBegin(), GetSelCount());else selection=\"\";\n"
              ".Execute(\"brelm \"+\"-i \"\n+FileName()+\" -s \"\n+selection+\"\");}");
    EXPECT_FALSE(Exists("backups/Ultimate++ IDE"));   // a new macro needs no backup
    // A running theide only warns.
    std::filesystem::create_directories(root / "editor");
    std::filesystem::copy_file("/bin/sleep", root / "editor/theide");
    BackgroundProcess editor((root / "editor/theide").string(), {"60"});
    r = Install("Ultimate++ IDE", "brelm", {"-o"});
    // The restart line comes before the install message, and the install still proceeds.
    EXPECT_EQ(r.err, "Restart Ultimate++ IDE to see changes.\nInstalled tool brelm in Ultimate++ IDE.\nDone\n");
    EXPECT_EQ(r.exitcode, 0);   // the warning is no failure
    // Replacing the existing macro made exactly one backup.
    EXPECT_EQ(Listing("backups/Ultimate++ IDE").size(), 1u);
}
