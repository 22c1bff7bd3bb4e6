// SQL*Plus scripts: REM, REMARK and PROMPT lines are never changed but for their indentation,
// host commands, commands the rules do not know, Java sources and wrapped units are left alone,
// a "-" at the end of any command line continues it, and GRANT or REVOKE opens no header or
// block. Whatever ended the statement before, a command line keeps its text; a line that a "-"
// continues keeps it and its line break; a substitution-built name is never parted.
#include "alignmenttesting.h"

namespace {

class scripts : public enginetesting::goldenrun {};

TEST_F(scripts, sqlpluslinesafterstatementsandcommandskeeptheirtext) {
    verifydefaultandlimit({
        {"grant create trigger to hr;\n"
         "prompt Done for all\n"
         "rem ===== roles =====\n"
         "set serveroutput on\n"
         "grant connect, create procedure, create view to hr\n"
         "/\n"
         "prompt as we go, it's the tables' turn\n",
         "GRANT CREATE TRIGGER TO hr;\n"
         "prompt Done for all\n"
         "rem ===== roles =====\n"
         "set serveroutput on\n"
         "GRANT CONNECT, CREATE PROCEDURE, CREATE VIEW TO hr\n"
         "/\n"
         "prompt as we go, it's the tables' turn\n"},
        {"$ del x.tmp\n"
         "prompt Done for all\n"
         "! rm x\n"
         "host ls -l\n"
         "LOAD regions regions.csv\n"
         "prompt Loaded; what's next =====\n"
         "remark   client's loader\n"
         "connect hr/&pass\n"
         "select 1 from dual;\n",
         "$ del x.tmp\n"
         "prompt Done for all\n"
         "! rm x\n"
         "host ls -l\n"
         "LOAD regions regions.csv\n"
         "prompt Loaded; what's next =====\n"
         "remark   client's loader\n"
         "connect hr/&pass\n"
         "SELECT 1 FROM dual;\n"},
        {"execute dbms_stats.gather_schema_stats( -\n"
         "   ownname => 'HR', -\n"
         "   cascade => true)\n"
         "prompt first part -\n"
         "second Part for all\n"
         "select 1 from dual;\n",
         "execute dbms_stats.gather_schema_stats( -\n"
         "   ownname => 'HR', -\n"
         "   cascade => true)\n"
         "prompt first part -\n"
         "second Part for all\n"
         "SELECT 1 FROM dual;\n"},
        // A Java source is no PL/SQL: it stays as it is up to its "/" line.
        {"create or replace and compile java source named \"Util\" as\n"
         "public class Util {\n"
         "    public static boolean same(String a, String b) { return a == b; } // identity\n"
         "}\n"
         "/\n"
         "select 1 from dual;\n",
         "create or replace and compile java source named \"Util\" as\n"
         "public class Util {\n"
         "    public static boolean same(String a, String b) { return a == b; } // identity\n"
         "}\n"
         "/\n"
         "SELECT 1 FROM dual;\n"},
        // Lines inside the text that look like commands of their own (a word no statement
        // begins with) are still the text's; a DOC's "#" line ends it, and a command may
        // follow.
        {"create java source named x as\n"
         "class X {\n"
         "  int  a;\n"
         "}\n"
         "/\n"
         "doc\n"
         "hello world\n"
         "  int  a;\n"
         "#\n"
         "set  define off\n"
         "select 1 from dual;\n",
         "create java source named x as\n"
         "class X {\n"
         "  int  a;\n"
         "}\n"
         "/\n"
         "doc\n"
         "hello world\n"
         "  int  a;\n"
         "#\n"
         "set  define off\n"
         "SELECT 1 FROM dual;\n"},
        {"create java source named \"Util\" using bfile (src_dir, 'Util.java');\n",
         "CREATE JAVA source named \"Util\" USING BFILE (src_dir, 'Util.java');\n"},
        // JavaScript is no PL/SQL either: an MLE module's text, and a function's inline code
        // between delimiters of its own, stay as they are up to the "/" line; one read from a
        // file, an environment and a call of a module's function are statements.
        {"create or replace mle module calc_mod language javascript version '1.0' as\n"
         "// don't sum nulls\n"
         "export function sum(a, b) {\n"
         "  if (a == null) return b;\n"
         "  return a + b;\n"
         "}\n"
         "/\n"
         "create or replace function epoch(d timestamp) return number\n"
         "as mle language javascript pure\n"
         "{{\n"
         "  return new Date(d).getTime() / 1000;  // it's seconds\n"
         "}};\n"
         "/\n"
         "create mle module img_mod language javascript using bfile (src_dir, 'img.js');\n"
         "create mle env calc_env imports ('calc' module calc_mod);\n"
         "select 1 from dual;\n",
         "create or replace mle module calc_mod language javascript version '1.0' as\n"
         "// don't sum nulls\n"
         "export function sum(a, b) {\n"
         "  if (a == null) return b;\n"
         "  return a + b;\n"
         "}\n"
         "/\n"
         "create or replace function epoch(d timestamp) return number\n"
         "as mle language javascript pure\n"
         "{{\n"
         "  return new Date(d).getTime() / 1000;  // it's seconds\n"
         "}};\n"
         "/\n"
         "CREATE mle module img_mod language javascript USING BFILE (src_dir, 'img.js');\n"
         "CREATE mle env calc_env imports ('calc' module calc_mod);\n"
         "SELECT 1 FROM dual;\n"},
        // A wrapped unit's encoded lines are only data up to the "/" line: a double quote or a
        // comment opener in them ends with its line.
        {"create or replace function app.\"Fmt\" wrapped\n"
         "0\n"
         "abcd\n"
         "1Say \"hi:\n"
         "1a/*b:\n"
         "/\n"
         "select \"X\" from dual;\n"
         "/* done */\n"
         "select 2 from dual;\n",
         "create or replace function app.\"Fmt\" wrapped\n"
         "0\n"
         "abcd\n"
         "1Say \"hi:\n"
         "1a/*b:\n"
         "/\n"
         "SELECT \"X\" FROM dual;\n"
         "/* done */\n"
         "SELECT 2 FROM dual;\n"},
    });
}

// A PROMPT whose quote the line's end cuts goes on after a "-" at its end: the "-" is the last
// character of the quote's text, and the next line is the prompt's, quote or not.
TEST_F(scripts, promptwithanapostropheiscontinuedbyitsfinalhyphen) {
    verifydefaultandlimit({
        {"prompt That's all, folks -\n"
         " the schema is gone for all\n"
         "select 'x' from dual;\n",
         "prompt That's all, folks -\n"
         " the schema is gone for all\n"
         "SELECT 'x' FROM dual;\n"},
        {"PROMPT PROMPT That's all, folks -\n"
         " the schema's tables are gone\n"
         "PROMPT EXIT\n"
         "prompt it's done -  \n"
         "  and the views for all\n"
         "select 1 from dual;\n",
         "PROMPT PROMPT That's all, folks -\n"
         " the schema's tables are gone\n"
         "PROMPT EXIT\n"
         "prompt it's done -  \n"
         "  and the views for all\n"
         "SELECT 1 FROM dual;\n"},
        {"prompt it's -\n"
         "begin null; end;\n"
         "/\n"
         "prompt it's a-b\n"
         "select 1 from dual;\n",
         "prompt it's -\n"
         "begin null; end;\n"
         "/\n"
         "prompt it's a-b\n"
         "SELECT 1 FROM dual;\n"},
    });
}

// A trigger, package or procedure named in a GRANT or REVOKE begins no header: the words
// after it are not read as a declaration, and the SQL*Plus lines after its end are seen.
TEST_F(scripts, privilegesopennothing) {
    verifyall({
        {"defaults", {}, "grant create package, create type to u;\nrevoke create trigger from u;\nprompt x for all\n",
         "GRANT CREATE PACKAGE, CREATE TYPE TO u;\nREVOKE CREATE TRIGGER FROM u;\nprompt x for all\n"},
        {"defaults", {}, "grant select, insert, update on t to u with grant option;\nbegin null; end;\n/\n",
         "GRANT SELECT, INSERT, UPDATE ON t TO u WITH GRANT OPTION;\nBEGIN NULL; END;\n/\n"},
        {"defaults", {}, "drop procedure p\n/\nprompt as a last step\ncreate or replace procedure q as begin null; end;\n/\n",
         "DROP PROCEDURE p\n/\nprompt as a last step\nCREATE OR REPLACE PROCEDURE q AS BEGIN NULL; END;\n/\n"},
    });
}

// A command line after a statement that a "/" line or a ";" after a substitution variable
// ended is one as after "select 1 from dual;": its words and blanks stay, no rule breaks or
// joins it.
TEST_F(scripts, commandlinesafteranystatementendkeeptheirtext) {
    verifydefaultandlimit({
        {"select 1 from dual\n/\nconnect oe/pw@db\n", "SELECT 1 FROM dual\n/\nconnect oe/pw@db\n"},
        {"grant create trigger to &&owner;\n@@install.sql a/b\n", "GRANT CREATE TRIGGER TO &&owner;\n@@install.sql a/b\n"},
        {"create table t (a number)\n/\ndefine x = a-b\n", "CREATE TABLE t (a NUMBER)\n/\ndefine x = a-b\n"},
        {"select 1 from dual\n/\nCONNECT sys/&&pass_sys@&connect_string AS SYSDBA;\n",
         "SELECT 1 FROM dual\n/\nCONNECT sys/&&pass_sys@&connect_string AS SYSDBA;\n"},
        {"grant x to &x.;\nconnect a/b@c\ncreate or replace type t as object (a number)\n/\nconnect a/b@c\n",
         "GRANT x TO &x.;\nconnect a/b@c\nCREATE OR REPLACE TYPE t AS OBJECT (a NUMBER)\n/\nconnect a/b@c\n"},
    });
    verifyall({
        {"-mcs 50", [](settings& s) { s.mcs = 50; },
         "grant create trigger to &&owner;\n@@install_component.sql 'core/types/ut_key_value_pair.tps'\n",
         "GRANT CREATE TRIGGER TO &&owner;\n@@install_component.sql 'core/types/ut_key_value_pair.tps'\n"},
        {"-ifsl", [](settings& s) { s.ifsl = 1; },
         "select 1 from dual\n/\nconnect oe/pw@db\n", "SELECT 1 FROM dual\n/\nconnect oe/pw@db\n"},
        // -amso moves no comment after a ";" with the state of the statement before it.
        {"-mcs 20 -acs -aci -amso", [](settings& s) { s.mcs = 20; s.acs = 1; s.aci = 1; s.amso = 1; },
         "select 1 from dual; -- done\nconnect oe/pw@db\n",
         "SELECT 1 FROM dual; -- done\nconnect oe/pw@db\n"},
        {"-milipl 5", [](settings& s) { s.milipl = 5; s.pcr = 1; },
         "select 1 from dual;\ncolumn a format a10,\nselect 2 from dual;\n",
         "SELECT 1 FROM dual;\ncolumn a format a10,\nSELECT 2 FROM dual;\n"},
        {"-pcr", [](settings& s) { s.pcr = 1; },
         "select 1 from dual;\ncolumn a format a10\n, b\n", "SELECT 1 FROM dual;\ncolumn a format a10\n, b\n"},
    });
}

// A "-" at the end of a line stays its last token, with the line break after it, under the
// comma, join and line-break rules; no break is put after a "-".
TEST_F(scripts, acontinuinghyphenstaysattheendofitsline) {
    verifyall({
        {"-pcr", [](settings& s) { s.pcr = 1; },
         "INSERT INTO t VALUES(1726-\n,'CA'-\n);\n", "INSERT INTO t VALUES(1726 -\n, 'CA' -\n);\n"},
        {"-kitt", [](settings& s) { s.kitt = 1; }, "begin\n  if a > b -\n  then\n    null;\n  end if;\nend;\n/\n",
         "BEGIN\n  IF a > b -\n    THEN\n    NULL;\n  END IF;\nEND;\n/\n"},
        {"-kpit", [](settings& s) { s.kpit = 1; },
         "create procedure p -\nis begin null; end;\n/\n", "CREATE PROCEDURE p -\nIS BEGIN NULL; END;\n/\n"},
        {"-rael", [](settings& s) { s.rael = 1; }, "select a -\n\n  from t;\n", "SELECT a -\n\n  FROM t;\n"},
        {"-rael", [](settings& s) { s.rael = 1; }, "rem --\n\nset feedback 1\nset echo off --\n\nselect 1 from dual;\n",
         "rem --\n\nset feedback 1\nset echo off --\n\nSELECT 1 FROM dual;\n"},
        {"-mcs 25", [](settings& s) { s.mcs = 25; }, "begin\n  x := aaaaaaaaaa - bbbbbbbbbbbbbb;\nend;\n/\n",
         "BEGIN\n  x := aaaaaaaaaa - bbbbbbbbbbbbbb\n  ;\nEND;\n/\n"},
    });
}

// A substitution variable with what is glued to it is one unit for the column limit and the
// clause breaks, like N'text' and :name.
TEST_F(scripts, substitutionbuiltnamesareneverparted) {
    const std::string sqlplusbuiltnames =
        "define x = Setup\n@@&x..sql\nspool &log_path.Hr_Main.log\ngrant select on &&owner..Tab_X to &&grantee;\n";
    verifyall({
        {"-mcs 30", [](settings& s) { s.mcs = 30; }, "create or replace context &&ut3_owner._info using x;\n",
         "CREATE OR REPLACE context &&ut3_owner._info\nUSING x;\n"},
        {"-mcs 20", [](settings& s) { s.mcs = 20; }, "create table t (a number) tablespace &&tbs._data;\n",
         "CREATE TABLE t (a\n                NUMBER\n                )\nTABLESPACE &&tbs._data\n;\n"},
        {"-mcs 20", [](settings& s) { s.mcs = 20; },
         "begin\n  f(&&dir..sql, &x.#1);\nend;\n/\n", "BEGIN\n  f(&&dir..sql, &x.#1\n    );\nEND;\n/\n"},
        // What a variable glues to keeps its text and opens or ends nothing, even a keyword.
        {"-bus", [](settings& s) { s.bus = 1; }, "select * from &&owner._where_clause, &&owner._where\nwhere 1 = 1;\n",
         "SELECT *\nFROM &&owner._where_clause, &&owner._where\nWHERE 1 = 1;\n"},
        {"-ui", [](settings& s) { s.ui = 1; }, "begin\n  &&s._begin;\n  x := &&s._if + &&s..level;\n  &&s..end;\nend;\n/\n",
         "BEGIN\n  &&s._begin;\n  X := &&s._if + &&s..level;\n  &&s..end;\nEND;\n/\n"},
        // A file or object name built from a variable keeps its letters under either case.
        {"-uk -ui", [](settings& s) { s.uk = 1; s.ui = 1; }, sqlplusbuiltnames,
         "define x = Setup\n@@&x..sql\nspool &log_path.Hr_Main.log\nGRANT SELECT ON &&owner..Tab_X TO &&grantee;\n"},
        {"-lk -li", [](settings& s) { s.lk = 1; s.uk = 0; s.li = 1; }, sqlplusbuiltnames,
         "define x = Setup\n@@&x..sql\nspool &log_path.Hr_Main.log\ngrant select on &&owner..Tab_X to &&grantee;\n"},
    });
}

// A "." line ends the statement SQL*Plus holds without running it, and so does an empty line
// while SQLBLANKLINES is OFF; a SQLTERMINATOR at a line's end runs it: a command after them
// keeps its text, whatever list or alignment the statement left open; the empty line stays
// where it ends a statement.
TEST_F(scripts, astatementendedbyaperiodorbyanemptylineletsthecommandafteritbe) {
    verifydefaultandlimit({
        {"select a\n  from t\n.\ndefine  x = a-b\nselect b from t\n\ncolumn  b  format  a10\n-- next\n\n"
         "prompt  it's next\nupdate t\n\nset  a = 1;\n",
         "SELECT a\n  FROM t\n.\ndefine  x = a-b\nSELECT b FROM t\n\ncolumn  b  format  a10\n-- next\n\n"
         "prompt  it's next\nUPDATE t\n\nset  a = 1;\n"},
        // Under SQLBLANKLINES ON the empty line is the statement's.
        {"set sqlbl on\nupdate t\n\nset a = 1;\nset sqlblanklines off\n",
         "set sqlbl on\nUPDATE t\n\nSET a = 1;\nset sqlblanklines off\n"},
        {"set sqlterminator ~\nselect a x, b yy\n  from dual~\ndefine  x = a-b\nset  sqlt  ;\nselect 1 from dual;\n",
         "set sqlterminator ~\nSELECT a x, b yy\n  FROM dual~\ndefine  x = a-b\nset  sqlt  ;\nSELECT 1 FROM dual;\n"},
    });
    verifyall({
        {"-aav", [](settings& s) { s.aav = 1; }, "select a x, b yy from t\n/\ncolumn  a  format  a10\nselect c z from t;\n",
         "SELECT a x, b yy FROM t\n/\ncolumn  a  format  a10\nSELECT c z FROM t;\n"},
        {"-rael", [](settings& s) { s.rael = 1; },
         "select a\n  from t\n\nselect b\n\n  from t;\n\nLOAD regions regions.csv\n\nset sqlblanklines on\n"
         "select c\n\n  from t;\n",
         "SELECT a\n  FROM t\n\nSELECT b\n\n  FROM t;\nLOAD regions regions.csv\n\nset sqlblanklines on\n"
         "SELECT c\nFROM t;\n"},
        {"-milipl 3", [](settings& s) { s.milipl = 3; }, "select f(a,\n\n  b), g(c,\n  d) from dual;\n",
         "SELECT f(a,\n\n  b), g(c, d) FROM dual;\n"},
        // In a PL/SQL unit the empty line is the unit's: only its "/" ends it.
        {"-rael -milipl 3", [](settings& s) { s.rael = 1; s.milipl = 3; },
         "create type t as object (\n  a number,\n\n  b number\n);\n/\n",
         "CREATE TYPE t AS OBJECT (\n                         a NUMBER, b NUMBER\n                         );\n/\n"},
    });
}

// A quote, a quoted name or a comment that a command line opens (PROMPT, HOST, REM) and does
// not close ends with the line: the statements after it are read as they are, and a later
// closing mark fails nothing. TIMING is a command like the others, alone on its line too; an
// XQUERY goes on up to its "/" or "." line.
TEST_F(scripts, whatacommandlineopensendswithit) {
    verifydefaultandlimit({
        {"prompt /* start\nselect '*/' from dual;\n", "prompt /* start\nSELECT '*/' FROM dual;\n"},
        {"host rm /tmp/x/*\nselect 1 from dual;\n/* note */\n", "host rm /tmp/x/*\nSELECT 1 FROM dual;\n/* note */\n"},
        {"prompt He said \"hi\nselect 'a\"b' from dual;\n", "prompt He said \"hi\nSELECT 'a\"b' FROM dual;\n"},
        {"prompt say \"x -\n y\" z\nselect \"Q\" from dual;\n", "prompt say \"x -\n y\" z\nSELECT \"Q\" FROM dual;\n"},
        {"timing\nset  timing  on\nselect 1 from dual;\n", "timing\nset  timing  on\nSELECT 1 FROM dual;\n"},
        {"xquery for $i in ora:view(\"EMP\")\n  return $i/ROW/ENAME\n/\nxquery for $i in (1, 2)\nreturn $i\n.\n"
         "set  x on\nselect 1 from dual;\n",
         "xquery for $i in ora:view(\"EMP\")\n  return $i/ROW/ENAME\n/\nxquery for $i in (1, 2)\nreturn $i\n.\n"
         "set  x on\nSELECT 1 FROM dual;\n"},
    });
}

}  // namespace
