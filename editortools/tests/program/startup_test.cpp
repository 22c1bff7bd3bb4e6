// tolvane as a user runs it: help, switch errors, the window-less run with its files, the
// missing display.
#include "tolvanerun.h"

namespace {

// XML declaration that begins every saved file; compared byte for byte.
const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>";

// One <ide> row with CRLF line ends, as the program writes it.
std::string ide(const std::string& name, const std::string& dir) {
    return CrLf({"\t\t<ide>", "\t\t\t<name>" + name + "</name>", "\t\t\t<dir>" + dir + "</dir>", "\t\t</ide>"});
}

// The catalogue rows that have a default, under APPDATA.
std::string catalogue(const std::string& appdata) {
    // Rows a fresh settings file holds, in the program's order; each dir is the given APPDATA
    // folder joined with a fixed subfolder.
    return ide("Ultraedit 16", appdata + "/IDMComp/UltraEdit") + ide("Code::Blocks 8-10", appdata + "/codeblocks") +
           ide("Textpad 5", appdata + "/Helios/TextPad/5.0") + ide("EditPlus 3.2", appdata + "/EditPlus 3") +
           ide("EditPadPro 6", appdata + "/JGsoft/EditPad Pro 6") + ide("EditPadPro 7", appdata + "/JGsoft/EditPad Pro 7");
}

// Whole settings file with no tools; ides is inserted as is, so an empty string leaves <ides> and
// </ides> on adjacent lines.
std::string settingsfile(const std::string& ides, const std::string& backupdir) {
    return CrLf({header, "<!DOCTYPE Gantrel>", "<Gantrel>", "\t<tools/>", "\t<ides>"}) + ides +
           CrLf({"\t</ides>", "\t<backupdir>" + backupdir + "</backupdir>", "</Gantrel>"});
}

// A backup list with no entries, in the form the program writes.
const std::string emptylist = CrLf({header, "<!DOCTYPE backups>", "<backups/>"});

}  // namespace

class Startup : public TolvaneTest {};

// Each unknown argument is reported as ignored, in order, before the help text; -h still wins even
// though -if follows with no value, and the run writes no file.
TEST_F(Startup, HelpGoesToStandardErrorAfterTheIgnoredArguments) {
    // The slash form is not taken as a switch.
    programresult r = Tolvane({"-x", "/nogui", "-h", "-if"});
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "-x is ignored\n/nogui is ignored\n"
                     "Gantrel 1.1.2.1\n"
                     "-if xmlfile  input xml file for tools settings\n"
                     "-it toolname tool to install\n"
                     "-bd dir      backup directory to use\n"
                     "-e ide       install in this ide\n"
                     "-ng/-nogui   run without the user interface\n"
                     "-sid         show information dialogs\n"
                     "-h  this help\n");
    EXPECT_EQ(Listing("bin"), std::vector<std::string>{"tolvane"});
}

// A switch whose value is missing at the end stops the run with exit 1 and an error with no
// trailing newline.
TEST_F(Startup, AMissingValueEndsTheRunWithoutALineBreak) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-nogui", "-if"}, "Error:xml file not found in the command line"},
        {{"-nogui", "-it"}, "Error:tool name not found in the command line"},
        {{"-bd"}, "Error:backup directory not found in the command line"},
        {{"-ng", "junk", "-e"}, "junk is ignored\nError:Text Editor or Ide not found in the command line"},
    };
    for (const Case& c : cases) {
        programresult r = Tolvane(c.arguments);
        EXPECT_EQ(r.exitcode, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Nothing is written beside the program when the arguments end the run.
    EXPECT_EQ(Listing("bin"), std::vector<std::string>{"tolvane"});
}

// Without -nogui the window needs a display; with none, one that does not exist, or xcb forced,
// the run stops with exit 1 and writes nothing.
TEST_F(Startup, WithoutADisplayTheWindowCannotOpen) {
    programresult r = Tolvane({"-if", Path("s.xml")});
    EXPECT_EQ(r.exitcode, 1);
    EXPECT_EQ(r.err, "cannot open a display; use -nogui\n");
    environment["DISPLAY"] = ":97";   // no such server
    r = Tolvane({"-sid"});
    EXPECT_EQ(r.exitcode, 1);
    EXPECT_EQ(r.err, "cannot open a display; use -nogui\n");
    // Forcing the platform plugin gives the same message.
    environment["QT_QPA_PLATFORM"] = "xcb";
    EXPECT_EQ(Tolvane({}).err, "cannot open a display; use -nogui\n");
    EXPECT_EQ(Listing("bin"), std::vector<std::string>{"tolvane"});
    // The named settings file is not created.
    EXPECT_FALSE(Exists("s.xml"));
}

// With no -if, the settings go to gantrel.xml beside the program and are filled with the
// catalogue; the backup directory defaults to Gantrel under APPDATA and gets an empty list.
TEST_F(Startup, AFreshRunWritesTheSettingsBesideTheProgram) {
    programresult r = Tolvane({"-nogui"});
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.err, "Done\n");
    EXPECT_EQ(r.out, "");
    std::string fresh = settingsfile(catalogue(Path("appdata")), Path("appdata/Gantrel"));
    EXPECT_EQ(Read("bin/gantrel.xml"), fresh);
    EXPECT_EQ(Listing("bin"), (std::vector<std::string>{"gantrel.xml", "tolvane"}));
    // Nothing else is created under the test root.
    EXPECT_EQ(Listing(""), (std::vector<std::string>{"appdata", "bin", "config", "home"}));
    EXPECT_EQ(Listing("appdata"), std::vector<std::string>{"Gantrel"});
    EXPECT_EQ(Read("appdata/Gantrel/backuplist.xml"), emptylist);
    // A second run reads what the first wrote and writes the same bytes.
    r = Tolvane({"-ng"});
    EXPECT_EQ(r.err, "Done\n");
    EXPECT_EQ(Read("bin/gantrel.xml"), fresh);
}

TEST_F(Startup, TheBackupDirectoryOfTheCommandLineGetsItsList) {
    std::filesystem::create_directories(root / "backups");
    // The trailing slash is kept in the saved backupdir as given.
    programresult r = Tolvane({"-nogui", "-bd", Path("backups/")});
    EXPECT_EQ(r.err, "Done\n");
    EXPECT_EQ(Read("bin/gantrel.xml"), settingsfile(catalogue(Path("appdata")), Path("backups/")));
    EXPECT_EQ(Read("backups/backuplist.xml"), emptylist);
}

// Entities, a control character reference, duplicate rows for one target, a custom row and a
// non-path dir are all read and written back unchanged, in order.
TEST_F(Startup, SettingsAndTheStoredBackupListRoundTripByteForByte) {
    std::string settings = CrLf({
        header, "<!DOCTYPE Gantrel>", "<Gantrel>", "\t<tools>", "\t\t<tool>", "\t\t\t<name>brelm</name>",
        "\t\t\t<cmdline>%GRInstallDir%/brelm -i &quot;%File%&quot; -o stdout</cmdline>", "\t\t\t<curdir></curdir>",
        "\t\t\t<logparser>&lt;&amp;&gt;&apos;&#x01;</logparser>", "\t\t\t<installedin>Pspad</installedin>",
        "\t\t</tool>", "\t</tools>", "\t<ides>", "\t\t<ide>", "\t\t\t<name>Pspad</name>",
        "\t\t\t<dir>" + Path("pspad") + "</dir>", "\t\t</ide>"}) +
        ide("Ultraedit 16", "/opt/ue") + ide("Code::Blocks 8-10", "/opt/cb") +
        ide("Eclipse Galileo/Helios", Path("workspace")) + ide("Eclipse Galileo/Helios", Path("workspace2")) +
        ide("Textpad 5", "/opt/tp") + ide("EditPlus 3.2", "/opt/ep") + ide("EditPadPro 6", "located in registry") +
        ide("EditPadPro 7", "/opt/epp7") + ide("My editor", "/opt/mine") +
        CrLf({"\t</ides>", "\t<backupdir>" + Path("stored") + "</backupdir>", "</Gantrel>"});
    // A list in the stored backup directory must also come back unchanged, time stamp included.
    std::string list = CrLf({header, "<!DOCTYPE backups>", "<backups>", "\t<backup>", "\t\t<name>Pspad</name>",
                             "\t\t<time>12/08/2026 18:05:09</time>",
                             "\t\t<explanation>before installing brelm backup</explanation>",
                             "\t\t<location>" + Path("stored/Pspad/links.ini") + "</location>", "\t</backup>",
                             "</backups>"});
    Write("s.xml", settings);
    Write("stored/backuplist.xml", list);
    programresult r = Tolvane({"-nogui", "-if", Path("s.xml")});
    EXPECT_EQ(r.err, "Done\n");
    EXPECT_EQ(Read("s.xml"), settings);
    EXPECT_EQ(Read("stored/backuplist.xml"), list);
    // With -if given, nothing is written beside the program.
    EXPECT_FALSE(Exists("bin/gantrel.xml"));
}

TEST_F(Startup, AnUnreadableSettingsFileIsReportedAndKeptAside) {
    std::string broken = "<Gantrel>\n<tools><tool><name>mine</name></tool></tools>\n";
    Write("bin/gantrel.xml", broken);
    programresult r = Tolvane({"-nogui"});
    EXPECT_EQ(r.exitcode, 1);
    EXPECT_EQ(r.err, "Error reading the input file: " + Path("bin/gantrel.xml") + ": line 3: the element <Gantrel> is not closed\n"
                     "The file was kept as " + Path("bin/gantrel.xml.bad") + "\nDone\n");
    EXPECT_EQ(Read("bin/gantrel.xml.bad"), broken);
    EXPECT_EQ(Read("bin/gantrel.xml"), settingsfile(catalogue(Path("appdata")), Path("appdata/Gantrel")));
}

// Reading stops at the first wrong element, but tools read before it are saved again; a list whose
// root is wrong is set aside and replaced by an empty one.
TEST_F(Startup, AWrongStructureKeepsWhatWasReadBeforeIt) {
    std::string wrong = "<Gantrel><tools><tool><name>kept</name></tool></tools><targets/></Gantrel>";
    Write("s.xml", wrong);
    Write("b/backuplist.xml", "<backup/>");
    programresult r = Tolvane({"-nogui", "-if", Path("s.xml"), "-bd", Path("b")});
    EXPECT_EQ(r.err, "Error reading the input file: " + Path("s.xml") + ": No IDES tag\nThe file was kept as " +
                         Path("s.xml.bad") + "\nError reading the input file: " + Path("b/backuplist.xml") +
                         ": No Backups tag\nThe file was kept as " +
                         Path("b/backuplist.xml.bad") + "\nDone\n");
    // The kept tool is rewritten in the program's own layout with CRLF.
    EXPECT_NE(Read("s.xml").find("\t\t\t<name>kept</name>\r\n"), std::string::npos);
    EXPECT_EQ(Read("s.xml.bad"), wrong);
    EXPECT_EQ(Read("b/backuplist.xml"), emptylist);
}

// The folder does not exist, so neither file can be saved; both errors follow Done, settings
// first, and the run exits 1.
TEST_F(Startup, SaveErrorsFollowDone) {
    programresult r = Tolvane({"-nogui", "-if", Path("none/s.xml"), "-bd", Path("none")});
    EXPECT_EQ(r.exitcode, 1);
    EXPECT_EQ(r.err, "Done\nError saving " + Path("none/s.xml") + " file!\nError saving the " +
                         Path("none/backuplist.xml") + " file!\n");
}

TEST_F(Startup, BadBytesAndDeepNestingNeverCrash) {
    const char oddtext[] = "<Gantrel><tools><tool><name>a\0b\xFF\xFE</name></tool></tools><ides/></Gantrel>";
    // Subtracting one drops only the terminator and keeps the embedded NUL, which a std::string
    // built from the bare pointer would cut off.
    std::string odd(oddtext, sizeof oddtext - 1);
    Write("odd.xml", odd);
    // The tool name is invalid UTF-8; it matches nothing and causes no error.
    programresult r = Tolvane({"-nogui", "-if", Path("odd.xml"), "-it", std::string("\xC3\x28", 2)});
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.err, "Done\n");
    // The NUL is written back as a character reference, while the bytes 0xFF and 0xFE stay raw.
    EXPECT_NE(Read("odd.xml").find("<name>a&#x00;b\xFF\xFE</name>"), std::string::npos);

    std::string deep;
    // 100000 opening tags, far past the 1000-level limit, so the reader reports the depth instead
    // of crashing.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    Write("deep.xml", deep);
    r = Tolvane({"-nogui", "-if", Path("deep.xml")});
    EXPECT_EQ(r.err, "Error reading the input file: " + Path("deep.xml") + ": line 1: elements nested deeper than 1000 levels\n"
                     "The file was kept as " + Path("deep.xml.bad") + "\nDone\n");
}

// -bd overrides the stored directory: the given folder is not created, the stored list stays
// untouched, and the settings are saved pointing at the given directory.
TEST_F(Startup, TheCommandLineBackupDirectoryWinsOverTheStoredOneAndIsNotMade) {
    std::string stored = CrLf({header, "<!DOCTYPE backups>", "<backups>", "\t<backup>", "\t\t<name>Pspad</name>",
                               "\t\t<time></time>", "\t\t<explanation></explanation>", "\t\t<location>/x</location>",
                               "\t</backup>", "</backups>"});
    Write("stored/backuplist.xml", stored);
    Write("s.xml", settingsfile("", Path("stored")));
    programresult r = Tolvane({"-nogui", "-if", Path("s.xml"), "-bd", Path("given")});
    EXPECT_EQ(r.err, "Done\nError saving the " + Path("given/backuplist.xml") + " file!\n");
    EXPECT_FALSE(Exists("given"));
    EXPECT_FALSE(Exists("appdata/Gantrel"));
    EXPECT_EQ(Read("stored/backuplist.xml"), stored);
    // The stored settings had no ides; the saved ones come back filled with the catalogue
    // defaults.
    EXPECT_EQ(Read("s.xml"), settingsfile(catalogue(Path("appdata")), Path("given")));
    // The next run without -bd keeps to the directory saved, and reads its list.
    std::filesystem::create_directories(root / "given");
    r = Tolvane({"-nogui", "-if", Path("s.xml")});
    EXPECT_EQ(r.err, "Done\n");
    // Once the directory exists, a missing list in it is written as empty.
    EXPECT_EQ(Read("given/backuplist.xml"), emptylist);
}
