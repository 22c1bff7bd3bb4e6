// The block stack: END lines and BEGIN lines placed by their blocks under the indentation
// switches, end-of-block information, the END checks, block words outside blocks and block
// words naming columns, "/" at level 0, and the -l listing.
#include "enginetesting.h"

namespace {

using enginetesting::formatrun;

// formatrun supplies verifyformat, which compares the output with the expected text, and format,
// whose result carries messages, thrown, output and written.
class blockstack : public formatrun {};

// A table row: the name SCOPED_TRACE shows, a settings adjustment (empty for the defaults), the
// input and the expected output.
struct golden {
    std::string what;
    enginetesting::adjustment adjust;
    std::string input, expected;
};

// However the input indents them, each END line and the body's BEGIN line land at their block's
// column under the defaults. The later rows vary one switch at a time: -il, -iibe-, an IF after
// ELSE, -iiie and -in-.
TEST_F(blockstack, endandbeginlinesstandwheretheirblocks) {
    for (const golden& c : std::vector<golden>{
             {"nested blocks", {},
              "DECLARE\n"
              "x NUMBER;\n"
              "    BEGIN\n"
              "  IF x > 1 THEN\n"
              "    x := 2;\n"
              "      END IF;\n"
              "  FOR i IN 1..3 LOOP\n"
              "    NULL;\n"
              "END LOOP;\n"
              "  WHILE x < 10 LOOP\n"
              "    x := x + 1;\n"
              "          END LOOP;\n"
              "  x := CASE WHEN x > 1 THEN 1 ELSE 2 END;\n"
              " END;\n",
              "DECLARE\n"
              "x NUMBER;\n"
              "BEGIN\n"
              "  IF x > 1 THEN\n"
              "    x := 2;\n"
              "  END IF;\n"
              "  FOR i IN 1..3 LOOP\n"
              "    NULL;\n"
              "  END LOOP;\n"
              "  WHILE x < 10 LOOP\n"
              "    x := x + 1;\n"
              "  END LOOP;\n"
              "  x := CASE WHEN x > 1 THEN 1 ELSE 2 END;\n"
              "END;\n"},
             {"-il gives one level its own step", [](settings& s) { s.il.at(2) = 6; },
              "BEGIN\n  LOOP\n        LOOP\n          NULL;\n     END LOOP;\n END LOOP;\nEND;\n",
              "BEGIN\n  LOOP\n        LOOP\n          NULL;\n        END LOOP;\n  END LOOP;\nEND;\n"},
             {"-iibe- leaves the body of BEGIN where BEGIN is", [](settings& s) { s.iibe = 0; },
              "BEGIN\nIF ready THEN\n  go;\n  END IF;\nEND;\n",
              "BEGIN\nIF ready THEN\n  go;\nEND IF;\nEND;\n"},
             {"an IF right after ELSE adds no level", {},
              "BEGIN\n  IF a THEN\n    x := 1;\n  ELSE IF b THEN\n    x := 2;\n    END IF;\n    END IF;\nEND;\n",
              "BEGIN\n  IF a THEN\n    x := 1;\n  ELSE IF b THEN\n    x := 2;\n  END IF;\n  END IF;\nEND;\n"},
             {"-iiie gives it its level", [](settings& s) { s.iiie = 1; },
              "BEGIN\n  IF a THEN\n    x := 1;\n  ELSE IF b THEN\n      x := 2;\n  END IF;\n  END IF;\nEND;\n",
              "BEGIN\n  IF a THEN\n    x := 1;\n  ELSE IF b THEN\n      x := 2;\n    END IF;\n  END IF;\nEND;\n"},
             {"a header inside a line that an outer block began leaves that line where it is", {},
              "SELECT 1 FROM dual;\nBEGIN a := 1; DECLARE z NUMBER; BEGIN z := a; END; END;\n"
              "BEGIN\n  IF a THEN DECLARE z NUMBER; BEGIN z := a; END; END IF;\nEND;\n",
              "SELECT 1 FROM dual;\nBEGIN a := 1; DECLARE z NUMBER; BEGIN z := a; END; END;\n"
              "BEGIN\n  IF a THEN DECLARE z NUMBER; BEGIN z := a; END; END IF;\nEND;\n"},
             {"-in- keeps every line as it is", [](settings& s) { s.in = 0; },
              "BEGIN\n      IF a THEN\n b;\n         END IF;\n END;\n",
              "BEGIN\n      IF a THEN\n b;\n         END IF;\n END;\n"},
         }) {
        // All rows share one test body, so the trace names the row that failed.
        SCOPED_TRACE(c.what);
        verifyformat(c.expected, c.input, c.adjust);
    }
}

// An IF block of the given number of lines, END IF included, with a header of the condition.
std::string ifblock(int lines, const std::string& endline) {
    // The count covers the IF header and the END line but not BEGIN or END;. Example: ifblock(20,
    // ...) writes 18 assignments, so 20 lines run from IF to END IF. ifblock(3, ...) writes one.
    std::string text = "BEGIN\n  IF v_count > 10 AND v_flag = 'Y' THEN\n";
    // With fewer than 3 lines no assignment is written.
    for (int i = 0; i < lines - 2; ++i) text += "    v_count := v_count + 1;\n";
    return text + endline + "END;\n";
}

TEST_F(blockstack, endofblockinformation) {
    // The header up to THEN, keeping the blank before THEN, after the default marker "of block:".
    const std::string info = "/*of block:IF v_count > 10 AND v_flag = 'Y' */";
    // The first two rows pin the default least length between 19 and 20 lines. In the -sbi.max
    // row, "IF v_count >" is exactly 12 bytes, so the header is cut there and "..." is added.
    for (const golden& c : std::vector<golden>{
             {"a block of 19 lines gets none", [](settings& s) { s.sbi = 1; },
              ifblock(19, "  END IF;\n"), ifblock(19, "  END IF;\n")},
             {"one of 20 lines gets it after the ;", [](settings& s) { s.sbi = 1; }, ifblock(20, "  END IF;\n"),
              ifblock(20, "  END IF;" + info + "\n")},
             {"an old one is replaced", [](settings& s) { s.sbi = 1; },
              ifblock(20, "  END IF;   /*of block:old text*/ -- keep\n"),
              ifblock(20, "  END IF;" + info + " -- keep\n")},
             {"-rbi takes it away", [](settings& s) { s.rbi = 1; }, ifblock(20, "  END IF; /*of block:IF x*/\n"),
              ifblock(20, "  END IF;\n")},
             {"-rbi leaves other comments", [](settings& s) { s.rbi = 1; }, ifblock(3, "  END IF; /* of block:x */\n"),
              ifblock(3, "  END IF; /* of block:x */\n")},
             {"-sbi.ml sets the least length", [](settings& s) { s.sbi = 1; s.sbi_ml = 3; }, ifblock(3, "  END IF;\n"),
              ifblock(3, "  END IF;" + info + "\n")},
             // The lines count as written: the limit made the block four lines long.
             {"-sbi.ml counts the lines the limit made", [](settings& s) { s.sbi = 1; s.sbi_ml = 4; s.mcs = 30; },
              "BEGIN\n  IF a THEN\n    x := bbbbbbbbbb + cccccccccc;\n  END IF;\nEND;\n",
              "BEGIN\n  IF a THEN\n    x := bbbbbbbbbb +\n    cccccccccc;\n  END IF;/*of block:IF a */\nEND;\n"},
             {"-sbi.max cuts the header", [](settings& s) { s.sbi = 1; s.sbi_ml = 1; s.sbi_max = 12; },
              ifblock(3, "  END IF;\n"),
              ifblock(3, "  END IF;/*of block:IF v_count >...*/\n")},
             {"-sbi.m sets the marker", [](settings& s) { s.sbi = 1; s.sbi_ml = 1; s.sbi_m = "end:"; },
              ifblock(3, "  END IF;\n"),
              ifblock(3, "  END IF;/*end:IF v_count > 10 AND v_flag = 'Y' */\n")},
             {"loops show their header up to LOOP", [](settings& s) { s.sbi = 1; s.sbi_ml = 1; },
              "BEGIN\n  FOR r IN (SELECT 1 FROM dual) LOOP\n    NULL;\n  END LOOP;\n  LOOP\n    EXIT;\n  END LOOP;\nEND;\n",
              "BEGIN\n  FOR r IN (SELECT 1 FROM dual) LOOP\n    NULL;\n  END LOOP;/*of block:FOR r IN (SELECT 1 FROM dual) */\n"
              "  LOOP\n    EXIT;\n  END LOOP;/*of block:loop*/\nEND;\n"},
             // The comment goes after the label, so a second run finds it there.
             {"END LOOP with a label", [](settings& s) { s.sbi = 1; s.sbi_ml = 1; },
              "BEGIN\n  <<outer>> WHILE a < 1 LOOP\n    a := a + 1;\n  END LOOP outer;\nEND;\n",
              "BEGIN\n  <<outer>> WHILE a < 1 LOOP\n    a := a + 1;\n  END LOOP outer;/*of block:WHILE a < 1 */\nEND;\n"},
             {"a header that spans lines is squeezed, without comment closers",
             [](settings& s) { s.sbi = 1; s.sbi_ml = 1; },
              "BEGIN\n  IF v_ok /* ok? */ IS NOT NULL\n    AND b < 2 THEN\n    NULL;\n  END IF;\nEND;\n",
              "BEGIN\n  IF v_ok /* ok? */ IS NOT NULL\n    AND b < 2 THEN\n    NULL;\n"
              "  END IF;/*of block:IF v_ok /* ok? IS NOT NULL AND b < 2 */\nEND;\n"},
         }) {
        // Names the failing row among the shared loop's cases.
        SCOPED_TRACE(c.what);
        verifyformat(c.expected, c.input, c.adjust);
    }
}

TEST_F(blockstack, blockinformationtext) {
    EXPECT_EQ(blockinfotext("  IF a\r\n\t  AND b */ THEN\n", 40), "IF a AND b THEN");
    // A single trailing blank is kept; only the line break goes.
    EXPECT_EQ(blockinfotext("IF a > b \n", 40), "IF a > b ");
    EXPECT_EQ(blockinfotext("x **// y", 40), "x y");   // no "*/" is left to close the comment
    // The limit counts bytes of the squeezed text: three are kept and "..." is added.
    EXPECT_EQ(blockinfotext("abcdef", 3), "abc...");
    // A text exactly at the limit gets no dots.
    EXPECT_EQ(blockinfotext("abc", 3), "abc");
    // A negative limit keeps nothing but the dots.
    EXPECT_EQ(blockinfotext("abc", -1), "...");
}

// Each wrong END is reported with the END expected, the END found and the open-block listing. The
// file is then failed with "2\n" thrown and nothing written. The listing here uses the default
// order, innermost first, with the file name on each line.
TEST_F(blockstack, wrongendsfailthefile) {
    std::string file = inputname;
    struct endcase {
        std::string what, input, messages;
    };
    // A BEGIN expects a bare END, shown as "<nothing>". An END at level 0 gets its own one-line
    // message and no listing. An ELSE part is listed just above its IF.
    for (const endcase& c : std::vector<endcase>{
             {"END IF closing a LOOP",
              "BEGIN\n  LOOP\n    NULL;\n  END IF;\nEND;\n",
              "expected loop\nat " + file + " line 4:'end loop' not found but found 'end if'\n" +
                  file + " line 2 loop \"LOOP\"\n" + file + " line 1 begin \"BEGIN\"\n"},
             {"END; closing an IF", "BEGIN\n  IF a THEN\n    NULL;\n  END;\nEND;\n",
              "expected if\nat " + file + " line 4:'end if' not found but found 'end ;'\n" +
                  file + " line 2 if \"IF a THEN\"\n" + file + " line 1 begin \"BEGIN\"\n"},
             {"END LOOP closing a BEGIN", "begin\n  null;\nend loop;\n",
              "expected <nothing>\nat " + file + " line 3:'end <nothing>' not found but found 'end loop'\n" +
                  file + " line 1 begin \"begin\"\n"},
             {"too many ENDs", "BEGIN\n  NULL;\nEND;\nEND IF;\n",
              file + " line 4 Syntax error:Too many End if/loop or end\n"},
             {"an ELSE part shows in the listing", "BEGIN\n  IF a THEN\n    x;\n  ELSE\n    y;\n  END LOOP;\nEND;\n",
              "expected if\nat " + file + " line 6:'end if' not found but found 'end loop'\n" + file +
                  " line 4 else \"ELSE\"\n" + file + " line 2 if \"IF a THEN\"\n" + file + " line 1 begin \"BEGIN\"\n"},
         }) {
        SCOPED_TRACE(c.what);
        auto result = format(c.input);
        EXPECT_EQ(result.messages, c.messages);
        // Every wrong END fails with the same "2\n".
        EXPECT_EQ(result.thrown, "2\n");
        EXPECT_FALSE(result.written);
    }
    // The listing in the other order and without the file name.
    auto plain = format("BEGIN\n  LOOP\n    NULL;\n  END IF;\nEND;\n", [](settings& s) { s.rl = 0; s.sf = 0; });
    EXPECT_EQ(plain.messages, "expected loop\nat " + file +
                                  " line 4:'end loop' not found but found 'end if'\nline 1 begin \"BEGIN\"\nline 2 loop \"LOOP\"\n");
}

// Each text is already in the layout the defaults give: formatting must throw nothing and return
// it byte for byte. A failure shows the messages.
TEST_F(blockstack, endwordsthatfit) {
    for (const std::string& text : {
             std::string("BEGIN\n  LOOP\n    EXIT;\n  END LOOP;\nEND;\n"),
             std::string("BEGIN\n  x := CASE y WHEN 1 THEN 2 END;\n  SELECT CASE WHEN a = 1 THEN 'x' END INTO v FROM dual;\nEND;\n"),
             std::string("BEGIN\n  NULL;\nEXCEPTION\n  WHEN no_data_found THEN\n    NULL;\n  WHEN OTHERS THEN\n    RAISE;\nEND;\n"),
             // A CASE statement that opens the body of a FOR or WHILE loop.
             std::string("BEGIN\n  FOR i IN 1 .. 2 LOOP\n    CASE x WHEN 1 THEN NULL; ELSE NULL; END CASE;\n  END LOOP;\n"
                         "  WHILE a > 1 LOOP\n    CASE WHEN b THEN NULL; END CASE;\n  END LOOP;\nEND;\n"),
             // The "." that ends a substitution variable is no member's: the END after it is the CASE's.
             std::string("SELECT CASE WHEN a = 1 THEN &val. END FROM dual;\n"),
             // A line that no ";" ends (a preprocessor line read as it is) leaves the block after it a block.
             std::string("#define TRACE(m) NULL\nBEGIN\n  TRACE(1);\nEND;\n/\n"),
         }) {
        // The messages follow the text in a failure report, so the wrong END or open block is
        // named.
        auto result = format(text);
        EXPECT_EQ(result.thrown, "") << text << result.messages;
        EXPECT_EQ(result.output, text);
    }
}

// SQL reserves none of BEGIN, DECLARE, LOOP, END and CURSOR: outside PL/SQL blocks a table may
// have such columns, a user or a role such a name, and there they open and close nothing. Nor
// does a password, whatever keyword it spells.
TEST_F(blockstack, blockwordsnamingcolumns) {
    // The expected texts capitalise these words like other keywords, yet they open no level: no
    // line after them is indented as a block's body, and a later block still starts at column 0.
    // Names after a "." that follows a plain name stay as written, while one after a quoted name
    // is capitalised. Passwords keep their case.
    for (const golden& c : std::vector<golden>{
             {"columns, a check and an index of a table", {},
              "create table periods (id number, begin date, end date, loop number,\n"
              "  declare varchar2(30), constraint periods_ck check (end >= begin));\n"
              "create index periods_ix on periods (begin, end);\n",
              "CREATE TABLE periods (id NUMBER, BEGIN DATE, END DATE, LOOP NUMBER,\n"
              "                      DECLARE VARCHAR2(30), CONSTRAINT periods_ck CHECK (END >= BEGIN));\n"
              "CREATE INDEX periods_ix ON periods (BEGIN, END);\n"},
             {"ALTER TABLE ADD, MODIFY, RENAME COLUMN and DROP COLUMN", {},
              "alter table periods add (begin date);\nalter table periods add end date;\n"
              "alter table periods modify loop default 0;\nalter table periods rename column declare to declared_by;\n"
              "alter table periods drop column end;\n",
              "ALTER TABLE periods ADD (BEGIN DATE);\nALTER TABLE periods ADD END DATE;\n"
              "ALTER TABLE periods MODIFY LOOP DEFAULT 0;\nALTER TABLE periods RENAME COLUMN DECLARE TO declared_by;\n"
              "ALTER TABLE periods DROP COLUMN END;\n"},
             {"INSERT, UPDATE and DELETE", {},
              "insert into periods (id, begin, end) values (1, sysdate, sysdate + 1);\n"
              "update periods set end = begin + 30, loop = loop + 1 where end is null;\n"
              "delete from periods where end < sysdate;\n",
              "INSERT INTO periods (id, BEGIN, END) VALUES (1, SYSDATE, SYSDATE + 1);\n"
              "UPDATE periods SET END = BEGIN + 30, LOOP = LOOP + 1 WHERE END IS NULL;\n"
              "DELETE FROM periods WHERE END < SYSDATE;\n"},
             {"select items, aliases and members", {},
              "select p.begin, p.end, \"P\".loop, end - begin as days, begin start_day, max(end) end\n"
              "  from periods p where p.end > sysdate group by loop order by end;\n",
              "SELECT p.begin, p.end, \"P\".LOOP, END - BEGIN AS days, BEGIN start_day, MAX(END) END\n"
              "  FROM periods p WHERE p.end > SYSDATE GROUP BY LOOP ORDER BY END;\n"},
             // Inside a CASE an END after WHEN, THEN, ELSE or an operator, or in a bracket
             // opened after the CASE, is a column; a LOOP after the CASE's END is an alias.
             {"CASE expressions over such columns", {},
              "select case when end > sysdate then begin else end end last_day,\n"
              "       case when id > 1 then (select max(end) end from periods) end loop\n"
              "  from periods;\n",
              "SELECT CASE WHEN END > SYSDATE THEN BEGIN ELSE END END last_day,\n"
              "       CASE WHEN id > 1 THEN (SELECT MAX(END) END FROM periods) END LOOP\n"
              "  FROM periods;\n"},
             {"blocks after such a statement, and a member after a quoted name", {},
              "select end from periods;\ndeclare\n  n number;\nbegin\n  <<outer>> loop\n    exit;\n"
              "  end loop outer;\n  n := case when n > 1 then 1 end;\nend;\n/\n"
              "begin\n  select \"P\".end into d from periods \"P\";\nend;\n/\n",
              "SELECT END FROM periods;\nDECLARE\nn NUMBER;\nBEGIN\n  <<outer>> LOOP\n    EXIT;\n"
              "  END LOOP outer;\n  n := CASE WHEN n > 1 THEN 1 END;\nEND;\n/\n"
              "BEGIN\n  SELECT \"P\".END INTO d FROM periods \"P\";\nEND;\n/\n"},
             // The line break the limit puts before the column END is read back as a name's.
             {"an END column starting a line inside a CASE", [](settings& s) { s.mcs = 50; s.as = 1; },
              "select id, case when end > sysdate then begin else end end last_day from periods;\n",
              "SELECT id, CASE WHEN END > SYSDATE THEN BEGIN ELSE\n"
              "           END END last_day FROM periods;\n"},
             // The CASE on the second row is still open where its line ends: the row is not padded.
             {"-aav: an END column in a CASE left open on an aliased row", [](settings& s) { s.aav = 1; },
              "select id x,\n       nvl(b, 1) longer_name, case when end > 1\n         then 1 end z\n  from periods;\n",
              "SELECT id           x,\n       nvl(b, 1) longer_name, CASE WHEN END > 1\n         THEN 1 END z\n"
              "  FROM periods;\n"},
             {"passwords spelled like keywords", {},
              "create user app identified by Loop;\ncreate user app2 identified by End;\n"
              "alter user app identified by Begin;\nalter user app2 identified by Case replace End;\n"
              "create database link l connect to u identified by If using 'db';\n"
              "alter user u identified by values 'S:0A1B';\n",
              "CREATE USER app IDENTIFIED BY Loop;\nCREATE USER app2 IDENTIFIED BY End;\n"
              "ALTER USER app IDENTIFIED BY Begin;\nALTER USER app2 IDENTIFIED BY Case REPLACE End;\n"
              "CREATE DATABASE LINK l CONNECT TO u IDENTIFIED BY If USING 'db';\n"
              "ALTER USER u IDENTIFIED BY VALUES 'S:0A1B';\n"},
             // A password or name spelled like a condition's keyword begins no aligned condition.
             {"-ac: passwords and names spelled like condition keywords", [](settings& s) { s.ac = 1; s.mcs = 40; },
              "alter user app identified by When replace While;\n"
              "create user u identified by x default tablespace when profile while;\n"
              "administer key management alter keystore password identified by If set Select with backup;\n",
              "ALTER USER app IDENTIFIED BY When\nREPLACE While;\n"
              "CREATE USER u IDENTIFIED BY x DEFAULT\nTABLESPACE WHEN PROFILE WHILE;\n"
              "administer KEY management ALTER keystore\nPASSWORD IDENTIFIED BY If SET Select\nWITH BACKUP;\n"},
             // A CASE that no WHEN follows is a name too, and so is a WHEN outside a CASE. An
             // empty line ends a SQL statement for SQL*Plus: a block may begin after it.
             {"users, roles, synonyms and tables named like block words", {},
              "create user begin identified by x default tablespace end quota unlimited on end;\n"
              "create role declare;\ngrant declare to loop;\nalter user loop grant connect through cursor;\n"
              "create synonym when for t;\ndrop user case cascade;\naudit select on case;\n"
              "alter session set current_schema = case;\n"
              "create table end (a number default case when b > 0 then 1 end);\n"
              "grant select on t to loop\n\nbegin\n  null;\nend;\n/\n",
              "CREATE USER BEGIN IDENTIFIED BY x DEFAULT TABLESPACE END QUOTA UNLIMITED ON END;\n"
              "CREATE ROLE DECLARE;\nGRANT DECLARE TO LOOP;\nALTER USER LOOP GRANT CONNECT through CURSOR;\n"
              "CREATE SYNONYM WHEN FOR t;\nDROP USER CASE CASCADE;\nAUDIT SELECT ON CASE;\n"
              "ALTER SESSION SET CURRENT_SCHEMA = CASE;\n"
              "CREATE TABLE END (a NUMBER DEFAULT CASE WHEN b > 0 THEN 1 END);\n"
              "GRANT SELECT ON t TO LOOP\n\nBEGIN\n  NULL;\nEND;\n/\n"},
             // A trigger's UPDATE OF list and FOR UPDATE OF name columns, also those called
             // FUNCTION or PROCEDURE, which SQL does not reserve either.
             {"UPDATE OF lists of triggers and queries", {},
              "create or replace trigger trg before update of end on t for each row begin null; end;\n/\n"
              "create trigger trg2 before update of begin, end, function on t for each row\n"
              "when (new.end is not null)\nbegin\n  :new.loop := :old.end - :new.begin;\nend;\n/\n"
              "create trigger trg3 for update of declare, procedure on t compound trigger\n"
              "  after each row is\n  begin\n    null;\n  end after each row;\nend;\n/\n"
              "select id from periods for update of end, loop nowait;\n",
              "CREATE OR REPLACE TRIGGER trg BEFORE UPDATE OF END ON t FOR EACH ROW BEGIN NULL; END;\n/\n"
              "CREATE TRIGGER trg2 BEFORE UPDATE OF BEGIN, END, FUNCTION ON t FOR EACH ROW\n"
              "WHEN (new.end IS NOT NULL)\nBEGIN\n  :new.loop := :old.end - :new.begin;\nEND;\n/\n"
              "CREATE TRIGGER trg3 FOR UPDATE OF DECLARE, PROCEDURE ON t compound TRIGGER\n"
              "  AFTER EACH ROW IS\n  BEGIN\n    NULL;\n  END AFTER EACH ROW;\nEND;\n/\n"
              "SELECT id FROM periods FOR UPDATE OF END, LOOP NOWAIT;\n"},
             // PL/SQL reserves BEGIN, DECLARE and END but not LOOP: its SQL may name a column
             // LOOP, while the LOOP of a FOR or WHILE header opens the loop.
             {"LOOP columns in the SQL of PL/SQL blocks", {},
              "begin\n  select loop into n from t where id = 1 for update of loop;\n"
              "  update t set loop = loop + 1 returning loop into n;\n"
              "  insert into t (id, loop) values (2, 0);\n"
              "  for r in (select loop from t order by loop) loop\n    null;\n  end loop;\n"
              "  while n > 0 loop\n    n := n - 1;\n  end loop;\nend;\n/\n",
              "BEGIN\n  SELECT LOOP INTO n FROM t WHERE id = 1 FOR UPDATE OF LOOP;\n"
              "  UPDATE t SET LOOP = LOOP + 1 RETURNING LOOP INTO n;\n"
              "  INSERT INTO t (id, LOOP) VALUES (2, 0);\n"
              "  FOR r IN (SELECT LOOP FROM t ORDER BY LOOP) LOOP\n    NULL;\n  END LOOP;\n"
              "  WHILE n > 0 LOOP\n    n := n - 1;\n  END LOOP;\nEND;\n/\n"},
         }) {
        // Names the failing statement kind among the shared loop's cases.
        SCOPED_TRACE(c.what);
        verifyformat(c.expected, c.input, c.adjust);
    }
}

TEST_F(blockstack, blockwordsoutsideblocks) {
    std::string file = inputname;
    // Under -w, each ELSE or LOOP outside any block gets a warning with its 1-based place. LOOP is
    // the ninth byte of "y := 1; LOOP". The text itself stays as it was.
    auto result = format("ELSE x;\ny := 1; LOOP\nz ELSE\n", [](settings& s) { s.w = 1; });
    EXPECT_EQ(result.messages, "Warning:ELSE is ignored as it is not in a block at line 1 col 1 in " + file +
                                   "\nWarning:LOOP is ignored as it is not in a block at line 2 col 9 in " + file + "\n");
    EXPECT_EQ(result.output, "ELSE x;\ny := 1; LOOP\nz ELSE\n");
    // Without -w the same ELSE prints nothing.
    EXPECT_EQ(format("ELSE x;\n").messages, "");
}

TEST_F(blockstack, slashatlevelzeroendsaunit) {
    // At level 0 a "/" ends a unit and goes to column 1, whatever its indentation was: "   /"
    // becomes "/".
    verifyformat("BEGIN\n  NULL;\nEND;\n/\nBEGIN\n  NULL;\nEND;\n/\n",
                 "BEGIN\n  NULL;\nEND;\n   /\nBEGIN\n  NULL;\nEND;\n/\n");
    std::string file = inputname;
    // Inside a block a "/" ends nothing: the open block is found at the end of the text.
    auto open = format("BEGIN\n  NULL;\n/\nBEGIN\n  NULL;\nEND;\n");
    EXPECT_EQ(open.messages, file + " line 6 col 5 Syntax error:not found \"end\", the pair of begin, block level 1 \n");
    EXPECT_EQ(open.thrown, "2\n");
    // A "/" inside a line is a division.
    EXPECT_EQ(format("BEGIN\n  x := a / b;\nEND;\n").output, "BEGIN\n  x := a / b;\nEND;\n");
}

// -l N lists the blocks open at line N and the ENDs that close them; the file is not written.
TEST_F(blockstack, blocklistingatalinenumber) {
    std::string file = inputname;
    std::string text =
        "BEGIN\n"
        "  <<outer>> LOOP\n"
        "    EXIT outer WHEN x > 1;\n"
        "    CONTINUE WHEN y;\n"
        "    EXIT WHEN z;\n"
        "    IF a THEN\n"
        "      x := x + 1;\n"
        "    ELSE\n"
        "      x := 0;\n"
        "    END IF;\n"
        "  END LOOP outer;\n"
        "END;\n";
    auto listed = format(text, [](settings& s) { s.l = 9; });
    EXPECT_EQ(listed.messages,
              file + " line 1 begin \"BEGIN\"\n" + file + " line 2 loop \"<<outer>> LOOP\"\n" + file +
                  " line 6 if \"IF a THEN\"\n" + file + " line 8 else \"ELSE\"\n" + file + " line 9 NOW\n" + file +
                  " line 10 END if of \"IF a THEN\"\n" + file + " line 11 END loop of \"<<outer>> LOOP\"\n" + file +
                  " line 12 END begin of \"BEGIN\"\n");
    // A listing run never writes the file.
    EXPECT_FALSE(listed.written);
    // EXIT WHEN and CONTINUE WHEN open no level.
    auto early = format(text, [](settings& s) { s.l = 6; });
    EXPECT_EQ(early.messages.substr(0, early.messages.find(" NOW")),
              file + " line 1 begin \"BEGIN\"\n" + file + " line 2 loop \"<<outer>> LOOP\"\n" + file + " line 6");
}

TEST_F(blockstack, columnlimittest) {
    formatter f;
    f.s = enginetesting::defaultsettings();
    f.sourcetext = "BEGIN\n  IF a THEN\n\tLOOP\n";
    f.tokenizesource();
    auto at = [&f](const std::string& word) {
        for (position p = f.tokens.begin(); p != f.tokens.end(); ++p)
            if (p->text() == word) return p;
        return f.tokens.end();
    };
    // The result is the 0-based column just past the token's last byte: IF takes columns 2 and 3,
    // so 4.
    EXPECT_EQ(f.tokenendcolumn(at("IF")), 4);
    // THEN takes columns 7 to 10 of "  IF a THEN", so 11.
    EXPECT_EQ(f.tokenendcolumn(at("THEN")), 11);
    // The TAB moves LOOP to 0-based column 4, so it ends at 8.
    EXPECT_EQ(f.tokenendcolumn(at("LOOP")), 8);   // after a TAB to column 5
    f.currenttoken = at("THEN");
    // The default settings set no limit, so nothing is beyond it.
    EXPECT_FALSE(f.beyondcolumnlimit());          // no limit
    f.s.mcs = 11;
    // A token ending exactly at the limit (11) is within it; only an end column greater than mcs
    // counts, as 11 against 10 shows next.
    EXPECT_FALSE(f.beyondcolumnlimit());
    f.s.mcs = 10;
    EXPECT_TRUE(f.beyondcolumnlimit());
}

}  // namespace
