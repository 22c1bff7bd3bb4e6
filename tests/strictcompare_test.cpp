// The strict comparison of the corpus and golden checks: what it lets formatting change and
// what it catches.
#include "strictcompare.h"

#include <gtest/gtest.h>

namespace {

struct pair {
    const char* original;
    const char* formatted;
};

}  // namespace

// Every row here must compare as the same text: only letter case and the blanks between tokens
// differ, so each row shows one change the strict comparison allows.
TEST(strictcompare, letscaseandwhitespacebetweentokenschange) {
    // The rows cover number literals with exponent and type suffixes, the case of an N prefix
    // (which may change while the quoted text stays), REM/PROMPT lines whose indentation moves,
    // conditional compilation, binds and substitution variables, an empty text against blank
    // lines, a CONNECT line, Java source, DOC blocks, MLE bodies kept byte for byte, and words
    // such as VALUES, REPLACE or a word before ": " that may change case.
    const pair rows[] = {
        {"select a,b from t;", "SELECT a, b\n  FROM t;"},
        {"x:=1e127d+.5E-3;", "X := 1E127D + .5e-3;"},
        {"  rem it's =====\nprompt a -\n   b\n", "rem it's =====\n  prompt a -\nb\n"},
        {"v := N'abc' || n'd';", "v := n'abc' || n'd';"},
        {"$if $$debug $then x; $end", "$IF $$DEBUG $THEN\n  x;\n$END"},
        {"p(:new.a, &&1, &name)", "p(:NEW.a,&&1,&NAME)"},
        {"", "\n\n"},
        {"x;\nconnect a/b@c\n", "x;\n  connect a/b@c\n"},
        {"create java source named x as\nclass X { // don't\n  char c = '\\'';\n}\n  /\nselect 1 from dual;\n",
         "CREATE JAVA SOURCE NAMED x AS\nclass X { // don't\n  char c = '\\'';\n}\n/\nSELECT 1\n  FROM dual;\n"},
        {"create java source named x using clob (select 'a' as t from dual)\n/\n",
         "CREATE JAVA SOURCE NAMED x USING CLOB (SELECT 'a' AS t FROM dual)\n/\n"},
        {"doc\nnotes; \"x\n#\ncreate java source named x as\nclass X { String q = \"\\\"\"; }\n/\n",
         "doc\n  notes; \"x\n#\ncreate java source named x as\nclass X { String q = \"\\\"\"; }\n/\n"},        {"create mle module m language javascript as\n// don't\nexport const a = 1;\n/\n",
         "CREATE MLE MODULE m LANGUAGE JAVASCRIPT AS\n// don't\nexport const a = 1;\n/\n"},
        {"create mle env e imports ('m' module m);\nselect 1 from dual;\n",
         "CREATE MLE ENV e IMPORTS ('m' MODULE m);\nSELECT 1\n  FROM dual;\n"},
        {"create function f return number as mle language javascript q'~return 1;~';\n/\n",
         "CREATE FUNCTION f RETURN NUMBER AS MLE LANGUAGE JAVASCRIPT\nq'~return 1;~';\n/\n"},
        {"create package if not exists app.p as\n  procedure x;\nend;\n/\n",
         "CREATE PACKAGE IF NOT EXISTS APP.P AS\nPROCEDURE X;\nEND;\n/\n"},
        // Only the words whose case counts keep it: not VALUES before a hash, a database link
        // after emp@, a bind variable, or a word before ": " in a text without a "{".
        {"alter user u identified by values 'S:0A' replace x;", "ALTER USER U IDENTIFIED BY VALUES 'S:0A' REPLACE X;"},
        {"select a into :b from emp@remote where c.d[0] = 1; v { k : x }",
         "SELECT A INTO :B FROM EMP@REMOTE WHERE C.D[0] = 1; V { k : X }"},
        {"select usage: x, \"T\".a.b", "SELECT USAGE: X, \"T\".A.B"},
    };
    // The failure message prints the original text and the reported difference, so a failing row
    // names itself.
    for (const pair& row : rows) {
        strictresult result = strictcompare(row.original, row.formatted);
        EXPECT_TRUE(result.same) << row.original << ": " << result.difference;
    }
    // "select a from t;" gives five tokens (select, a, from, t and ";"), and all five are counted
    // when the texts match.
    EXPECT_EQ(strictcompare("select a from t;", "SELECT a FROM t;").tokens, 5);
}

// Every row here differs in exactly one place the strict comparison forbids, and each must be
// reported.
TEST(strictcompare, catcheschangedliteralscommentsandscriptlines) {
    // Forbidden changes include the case inside a literal, a q-quote prefix or a quoted name;
    // blanks inside a comment or a REM/PROMPT line; a literal or operator split by a blank or line
    // break ("1. .10", ": ="); a token added or dropped; a changed CONNECT password; and the case
    // of passwords, JSON fields after an array step, GraphQL directives and keys.
    const pair rows[] = {
        {"x := 'a b';", "x := 'A B';"},
        {"x := q'[it's]';", "x := Q'[it's]';"},
        {"x := \"Mixed\";", "x := \"MIXED\";"},
        {"-- a  note\nx;", "-- a note\nx;"},
        {"/* a\n   b */ x;", "/* a\n b */ x;"},
        {"rem =====\n", "rem = = = = =\n"},
        {"prompt Done for all\n", "prompt Done FOR ALL\n"},
        {"prompt first -\nsecond part\n", "prompt first -\nSECOND part\n"},
        {"x := 2.718281828459e210d;", "x := 2.718281828459\ne210d;"},
        {"x := n'abc';", "x := n\n'abc';"},
        {"for i in 1..10 loop", "for i in 1. .10 loop"},
        {"a := b;", "a : = b;"},
        {"p(:new.a)", "p(: new.a)"},
        {"x;", "x; y;"},
        {"x; y;", "x;"},
        {"x;\nconnect a/b@c\n", "x;\nconnect a / b@c\n"},
        {"x;\nconnect app[owner]/Pw_1@dev\n", "x;\nCONNECT APP[OWNER]/PW_1@DEV\n"},
        {"x;\nset role r identified by Pw_1;\n", "x;\nset role r identified by pw_1;\n"},
        {"create java source named x as\nclass X {\n  int a;\n}\n/\n", "create java source named x as\nclass X {\n  INT a;\n}\n/\n"},
        {"doc\nint  a;\n#\n", "doc\nINT a;\n#\n"},
        {"match (a)-[e]->(b)", "match (a) - [e] - > (b)"},
        {"create mle module m language javascript as\nexport const a = 1;\n/\n",
         "create mle module m language javascript as\nEXPORT const a = 1;\n/\n"},
        {"create function f return number as mle language javascript pure {{\n  return a == 1;\n}};\n/\n",
         "create function f return number as mle language javascript pure {{\n  return a = = 1;\n}};\n/\n"},
        {"create package body \"App\".\"Pkg\" wrapped\na000000\nabcd\nb\nZm9v+Ym/Fy==\n/\n",
         "create package body \"App\".\"Pkg\" wrapped\na000000\nABCD\nb\nZm9v + Ym/Fy==\n/\n"},
        {"create package if not exists app.pkg wrapped\na000000\nabcd\nb\nZm9v+Ym/Fy==\n/\n",
         "create package if not exists app.pkg wrapped\na000000\nABCD\nb\nZm9v+Ym/Fy==\n/\n"},
        // Passwords, JSON field names after an array step, GraphQL directives and keys.
        {"create user u identified by Secret1;", "CREATE USER U IDENTIFIED BY SECRET1;"},
        {"alter user u identified by \"N\" /* new */ replace OldPw;", "ALTER USER U IDENTIFIED BY \"N\" /* new */ REPLACE oldpw;"},
        {"alter keystore password identified by Old1 set New2", "ALTER KEYSTORE PASSWORD IDENTIFIED BY Old1 SET NEW2"},
        {"select o.doc.items[0].unitPrice.Amount from o", "SELECT O.DOC.ITEMS[0].unitPrice.AMOUNT FROM O"},
        {"select o.doc.items[0].\"Line\".unitNo from o", "SELECT O.DOC.ITEMS[0].\"Line\".UNITNO FROM O"},
        {"create json relational duality view v as emp @insert { _id : empno }",
         "CREATE JSON RELATIONAL DUALITY VIEW V AS EMP @INSERT { _id : EMPNO }"},
        {"v as emp { _id : empno, type:\n  kind }", "V AS EMP { _id : EMPNO, TYPE:\n  KIND }"},
    };
    // Each row must be caught, and the difference must be non-empty, so every reported mismatch
    // carries a message.
    for (const pair& row : rows) {
        strictresult result = strictcompare(row.original, row.formatted);
        EXPECT_FALSE(result.same) << row.original;
        EXPECT_FALSE(result.difference.empty()) << row.original;
    }
}

// The message numbers the first differing token from 1 and gives its line in both texts.
TEST(strictcompare, namesthefirstdifferenceanditsline) {
    // Token 1 is "x", token 2 is ";", and token 3 is the script line "rem x", which differs only
    // in case and is therefore caught.
    strictresult result = strictcompare("x;\nrem x\nb;", "x;\nREM x\nb;");
    EXPECT_FALSE(result.same);
    EXPECT_EQ(result.difference, "token 3 (input line 2, output line 2): \"rem x\" became \"REM x\"");
    // tokens counts the two tokens that matched before the difference, not the token that
    // differed.
    EXPECT_EQ(result.tokens, 2);
}

TEST(strictcompare, scriptlinesarelinesthatbeginwiththeirword) {
    // The text splits into nine tokens: [0] "REMARK a'b -" (the apostrophe opens no literal) and
    // [1] its continuation "c", then x, ":=", prompt, ";", promptly, ";", and [8] the line "PRO".
    std::vector<stricttoken> tokens = stricttokens("  REMARK a'b -\n  c\nx := prompt;\npromptly;\nPRO\n");
    ASSERT_EQ(tokens.size(), 9u);
    EXPECT_EQ(tokens[0].kind, stricttoken::scriptline);
    // The script line's text drops its leading indentation but keeps the trailing "-".
    EXPECT_EQ(tokens[0].text, "REMARK a'b -");
    EXPECT_EQ(tokens[1].kind, stricttoken::scriptline);
    EXPECT_EQ(tokens[1].text, "c");
    EXPECT_EQ(tokens[1].line, 2);
    EXPECT_EQ(tokens[4].text, "prompt");   // a word inside a line
    EXPECT_EQ(tokens[4].kind, stricttoken::word);
    // A word that only begins with PROMPT is an ordinary word.
    EXPECT_EQ(tokens[6].text, "promptly");
    EXPECT_EQ(tokens[6].kind, stricttoken::word);
    EXPECT_EQ(tokens[8].kind, stricttoken::scriptline);
    EXPECT_EQ(tokens[8].line, 5);
}

// The SQL*Plus meaning check: command lines where no statement is open (after ";", a "/" line
// or another command, a PL/SQL unit only after its "/" line) keep their words and blanks;
// letter case and indentation may change.
TEST(sqlpluscompare, letscaseandindentationofcommandlineschange) {
    // Each row keeps its command lines, end lines and empty lines, so it must pass. The rows show
    // a SET inside an UPDATE (which is not a command), a SET inside an unfinished PL/SQL unit, an
    // empty line that ends a SELECT, SQLBLANKLINES turned on, an empty line inside PL/SQL, and a
    // byte-order mark ahead of a command.
    const pair rows[] = {
        {"select 1 from dual\n/\nconnect oe/pw@db\n", "SELECT 1\n  FROM dual\n/\n  CONNECT OE/PW@DB\n"},
        {"grant x to &&owner;\n@@install.sql a/b\n", "GRANT x TO &&owner;\n@@install.sql a/b  \n"},
        {"begin\n  x := a -\n   b;\nend;\n/\ndefine x = a-b\n", "BEGIN\n  x := a -\n  b;\nEND;\n/\nDEFINE X = A-B\n"},
        {"update t\nset a = 1;\n", "UPDATE t SET a = 1;\n"},   // SET inside a statement
        {"create procedure p is\nbegin\n  null;\nend;\nset x on\n/\n", "CREATE PROCEDURE p IS BEGIN NULL; END; SET x ON\n/\n"},
        // An empty line ends a SQL statement: the lines around it may change, not it; not
        // under SQLBLANKLINES ON, nor in a PL/SQL unit.
        {"select a\n  from t\n\nset x  on\n", "SELECT a FROM t\n\n  SET X  ON\n"},
        {"set sqlbl on\nselect a\n\n  from t;\n", "set sqlbl on\nSELECT a FROM t;\n"},
        {"begin\n  null;\n\nend;\n/\n", "BEGIN NULL; END;\n  /\n"},
        {"\xEF\xBB\xBFset x  on\n$ echo  a\n", "\xEF\xBB\xBFSET X  ON\n$ ECHO  A\n"},
    };
    for (const pair& row : rows) {
        sqlplusresult result = sqlpluscompare(row.original, row.formatted);
        EXPECT_TRUE(result.same) << row.original << ": " << result.difference;
    }
    // lines is 2: the SET line and its continuation "b". hyphens is 2 although only one command
    // line ends in "-", so at least one line of the INSERT is counted as well.
    sqlplusresult counted = sqlpluscompare("set a -\n  b\ninsert into t values (1 -\n, 2); -- x -\n", "set a -\n b\nINSERT INTO t VALUES (1 -\n, 2); -- x -\n");
    EXPECT_EQ(counted.lines, 2);
    EXPECT_EQ(counted.hyphens, 2);
}

// Each row breaks the SQL*Plus meaning and must be caught: blanks changed inside a command, a
// command line split or joined with the next line, a continuation "-" moved, added or removed even
// inside a statement, a REM line lost, an empty line or a lone "." or "/" joined to its statement,
// a SET SQLTERMINATOR character that ends the SELECT before a command, and blanks changed inside
// an XQUERY body.
TEST(sqlpluscompare, catcheschangedjoinedandlostcommandlinesandcontinuations) {
    const pair rows[] = {
        {"select 1 from dual\n/\nconnect oe/pw@db\n", "SELECT 1 FROM dual\n/\nCONNECT oe / pw@db\n"},
        {"select 1 from dual;\ndefine x = a-b\n", "SELECT 1 FROM dual;\ndefine x = a - b\n"},
        {"select 1 from dual;\ndefine x = a  b\n", "SELECT 1 FROM dual;\ndefine x = a b\n"},
        {"select 1 from dual;\n@@x.sql 'a/b'\n", "SELECT 1 FROM dual;\n@@x.sql\n'a/b'\n"},
        {"x;\ncolumn a format a10,\nselect 1 from dual;\n", "x;\ncolumn a format a10, SELECT 1 FROM dual;\n"},
        {"exec p( -\n  1)\n", "exec p( - 1)\n"},
        {"insert into t values (1726-\n,'CA'-\n);\n", "INSERT INTO t VALUES (1726 -,\n'CA' -\n);\n"},
        {"x := a -\n  b;\n", "x := a - b;\n"},
        {"x := a - b;\n", "x := a -\n  b;\n"},
        {"rem a\n", ""},
        {"select a\n  from t\n\nselect b from t;\n", "SELECT a FROM t\nSELECT b FROM t;\n"},
        {"select a from t\n.\nset x on\n", "SELECT a FROM t .\nSET x ON\n"},
        {"select a from t\n/\n", "SELECT a FROM t /\n"},
        {"\xEF\xBB\xBFset x  on\n", "\xEF\xBB\xBFset x on\n"},
        {"set sqlt ~\nselect 1 from dual~\nset x  on\n", "set sqlt ~\nSELECT 1 FROM dual~\nset x on\n"},
        {"x;\n! echo  a\n", "x;\n! echo a\n"},
        {"xquery for $i in (1)\n  return $i/a\n/\n", "xquery for $i in (1)\nRETURN $i / a\n/\n"},
    };
    for (const pair& row : rows) {
        sqlplusresult result = sqlpluscompare(row.original, row.formatted);
        EXPECT_FALSE(result.same) << row.original;
        EXPECT_FALSE(result.difference.empty()) << row.original;
    }
    EXPECT_EQ(sqlpluscompare("x;\nset a  b\n", "x;\nSET a b\n").difference,
              "SQL*Plus line 1 (input line 2, output line 2): \"set a  b\" became \"SET a b\"");
}
