// Keyword and identifier case: the case switches and their precedence, fixed spellings,
// declaration spellings, national letters of the character set, and html keywords.
#include "enginetesting.h"

namespace {

using enginetesting::formatrun;

class wordcase : public formatrun {};

struct casecase {
    std::string label;   // the switches it stands for
    enginetesting::adjustment adjust;
    std::string input;
    std::string expected;
};

TEST_F(wordcase, keywordsandidentifiersunderthecaseswitches) {
    const std::string statement = "select Col_A, my_pkg.Get_Value(t.*) from Orders t where rownum = 1;\n";
    for (const casecase& c : std::vector<casecase>{
             {"defaults", {}, statement, "SELECT Col_A, my_pkg.Get_Value(t.*) FROM Orders t WHERE ROWNUM = 1;\n"},
             {"-uk- -lk", [](settings& s) { s.uk = 0; s.lk = 1; }, "SELECT Col_A FROM Orders WHERE ROWNUM = 1;\n",
              "select Col_A from Orders where rownum = 1;\n"},
             {"-uk- -ck", [](settings& s) { s.uk = 0; s.ck = 1; }, "SELECT Col_A FROM Orders WHERE ROWNUM = 1;\n",
              "Select Col_A From Orders Where Rownum = 1;\n"},
             {"-ui", [](settings& s) { s.ui = 1; },
              statement, "SELECT COL_A, MY_PKG.GET_VALUE(T.*) FROM ORDERS T WHERE ROWNUM = 1;\n"},
             {"-li", [](settings& s) { s.li = 1; },
              statement, "SELECT col_a, my_pkg.get_value(t.*) FROM orders t WHERE ROWNUM = 1;\n"},
             // -ci capitalises each part of a dotted name.
             {"-ci+", [](settings& s) { s.ci = 1; },
              statement, "SELECT Col_a, My_pkg.Get_value(T.*) FROM Orders T WHERE ROWNUM = 1;\n"},
             // The identifier switches leave keywords to the keyword switches.
             {"-uk- -lk -ui", [](settings& s) { s.uk = 0; s.lk = 1; s.ui = 1; },
              "SELECT col_a FROM orders;\n", "select COL_A from ORDERS;\n"},
             // A column named like a block word takes the keywords' case, as one named TYPE does;
             // a dotted one is an identifier.
             {"-uk- -lk -ui", [](settings& s) { s.uk = 0; s.lk = 1; s.ui = 1; },
              "SELECT p.end, \"P\".BEGIN, END, TYPE, period_id FROM periods p;\n",
              "select P.END, \"P\".begin, end, type, PERIOD_ID from PERIODS P;\n"},
             // JSON field names are matched in their case: one after an array step, a directive
             // of a duality view's GraphQL and a key before ": " keep theirs, keywords or not; a
             // database link after emp@ is cased as a name, a bind variable as before.
             {"defaults", {},
              "select o.doc.items[0].number, o.doc.lines[*].type from orders o;\n"
              "create json relational duality view orders_dv as orders @insert @update { _id : order_id };\n",
              "SELECT o.doc.items[0].number, o.doc.lines[ * ].type FROM orders o;\n"
              "CREATE json relational duality VIEW orders_dv AS orders @insert @update { _id : order_id };\n"},
             {"-ui", [](settings& s) { s.ui = 1; },
              "select o.doc.items[0].unitPrice.Amount, o.doc.items[1].\"Line\".unitNo, d.x into :b from orders@remote o;\n"
              "create json relational duality view v as emp @insert { _id : empno, type: kind, date : hired,\n"
              "  dept : dept @unnest { deptNo : deptno } };\n",
              "SELECT O.DOC.ITEMS[0].unitPrice.Amount, O.DOC.ITEMS[1].\"Line\".unitNo, D.X INTO :B FROM ORDERS@REMOTE O;\n"
              "CREATE JSON RELATIONAL DUALITY VIEW V AS EMP @insert { _id : EMPNO, type: KIND, date : HIRED,\n"
              "  dept : DEPT @unnest { deptNo : DEPTNO } };\n"},
             {"-lk -li -si Amount -si DeptNo -dbvn",
              [](settings& s) {
                  s.uk = 0;
                  s.lk = s.li = s.dbvn = s.sigiven = 1;
                  s.si["amount"] = "Amount";
                  s.si["deptno"] = "DeptNo";
              },
              "SELECT o.doc.lines[0].amount FROM v { deptno : DEPT, TYPE : t };\n",
              "select o.doc.lines[0].amount from v { deptno : dept, TYPE : t };\n"},
             // A password keeps its case under every switch, the other one after REPLACE or
             // SET too; the VALUES before a password's hash is a keyword.
             {"-ui", [](settings& s) { s.ui = 1; },
              "create user u identified by Secret1;\n"
              "alter user u identified by NewPw1 replace OldPw1;\n"
              "alter user u identified by values 'S:0A1B';\n"
              "create database link l connect to u identified by Pw_2 using 'db';\n"
              "create role r identified by Change;\n"
              "administer key management alter keystore password identified by Ks_Old1 set Ks_New2 with backup;\n",
              "CREATE USER U IDENTIFIED BY Secret1;\n"
              "ALTER USER U IDENTIFIED BY NewPw1 REPLACE OldPw1;\n"
              "ALTER USER U IDENTIFIED BY VALUES 'S:0A1B';\n"
              "CREATE DATABASE LINK L CONNECT TO U IDENTIFIED BY Pw_2 USING 'db';\n"
              "CREATE ROLE R IDENTIFIED BY Change;\n"
              "ADMINISTER KEY MANAGEMENT ALTER KEYSTORE PASSWORD IDENTIFIED BY Ks_Old1 SET Ks_New2 WITH BACKUP;\n"},
             {"-lk -li -si Secret1 -dbvn",
              [](settings& s) {
                  s.uk = 0;
                  s.lk = s.li = s.dbvn = s.sigiven = 1;
                  s.si["secret1"] = "Secret1";
              },
              "GRANT CONNECT TO U IDENTIFIED BY SECRET1;\nALTER USER U IDENTIFIED BY secret1 REPLACE SECRET1;\n",
              "grant connect to u identified by SECRET1;\nalter user u identified by secret1 replace SECRET1;\n"},
             // No keyword switch: keywords keep their case.
             {"-uk-", [](settings& s) { s.uk = 0; }, "Select col_a From orders;\n", "Select col_a From orders;\n"},
             // Literals, quoted names and comments are never touched.
             {"-ui", [](settings& s) { s.ui = 1; },
              "x := 'select' || \"select\"; -- select\n", "X := 'select' || \"select\"; -- select\n"},
             // A fixed spelling wins over everything.
             {"-ui -si MyValue -si dbms_Output.Put_Line",
              [](settings& s) {
                  s.ui = 1;
                  s.si["dbms_output.put_line"] = "dbms_Output.Put_Line";
                  s.si["myvalue"] = "MyValue";
                  s.sigiven = 1;
              },
              "myvalue := MYVALUE + other; dbms_output.put_line(myvalue);\n",
              "MyValue := MyValue + OTHER; dbms_Output.Put_Line(MyValue);\n"},
             {"-si Count", [](settings& s) { s.si["count"] = "Count"; s.sigiven = 1; },
              "select count(*) from t;\n", "SELECT Count(*) FROM t;\n"},
             // A cursor's name is used as its declaration is written, case switches applied.
             {"-dbvn -ui", [](settings& s) { s.dbvn = 1; s.ui = 1; },
              "declare\n  cursor c_item is select 1 from dual;\nbegin\n  open c_item;\nend;\n",
              "DECLARE\nCURSOR C_ITEM IS SELECT 1 FROM DUAL;\nBEGIN\n  OPEN C_ITEM;\nEND;\n"},
         }) {
        SCOPED_TRACE(c.label);
        verifyformat(c.expected, c.input, c.adjust);
    }
}

// The parser keeps each group to one switch; the record may hold several, and then the
// first of each group wins.
TEST_F(wordcase, precedencewithinagroup) {
    struct precedence {
        std::function<void(settings&)> adjust;
        std::string expected;
    };
    for (const precedence& c : std::vector<precedence>{
             {[](settings& s) { s.uk = s.lk = s.ck = 1; }, "SELECT Abc FROM T;"},
             {[](settings& s) { s.uk = 0; s.lk = s.ck = 1; }, "select Abc from T;"},
             {[](settings& s) { s.ui = s.li = s.ci = 1; }, "SELECT ABC FROM T;"},
             {[](settings& s) { s.li = s.ci = 1; }, "SELECT abc FROM t;"},
             // Identifier switches never reach keywords: -ui does not undo -lk.
             {[](settings& s) { s.uk = 0; s.lk = s.ui = 1; }, "select ABC from T;"},
         }) {
        EXPECT_EQ(format("Select Abc From T;", c.adjust).output, c.expected);
    }
}

TEST_F(wordcase, nationallettersfollowthecharacterset) {
    // In ISO 8859-1 the e with acute accent is a letter with an upper-case partner.
    verifyformat("SELECT CAF\xC9_\xC9T\xC9 FROM DUAL;\n", "select caf\xE9_\xE9t\xE9 from dual;\n",
                 [](settings& s) { s.cs = "WE8ISO8859P1"; s.ui = 1; });
    verifyformat("SELECT \xC9t\xE9 FROM Dual;\n", "select \xE9T\xC9 from dual;\n",
                 [](settings& s) { s.cs = "WE8ISO8859P1"; s.ci = 1; });
}

// applywordcase on the tokens of a text, as the token loop calls it.
std::vector<enginetesting::seen> casedtokens(formatter& f, const std::string& text) {
    f.sourcetext = text;
    f.buildtables();
    f.tokenizesource();
    std::vector<enginetesting::seen> result;
    for (f.currenttoken = std::next(f.tokens.begin()); f.currenttoken != f.tokens.end(); ++f.currenttoken) {
        f.currentword = f.currenttoken->text();
        f.applywordcase();
        if (f.currenttoken->kind != whitespace) result.push_back({std::string(f.currenttoken->text()), f.currenttoken->kind});
    }
    return result;
}

TEST_F(wordcase, htmlmarkskeywordsevenwithoutacaseswitch) {
    formatter f;
    f.s = enginetesting::defaultsettings();
    f.s.uk = 0;
    f.s.html = 1;
    std::vector<enginetesting::seen> expected{{"Begin", keywordtoken}, {"x", identifier}, {";", othertoken},
                                              {"end", keywordtoken}};
    EXPECT_EQ(casedtokens(f, "Begin x; end"), expected);
}

TEST_F(wordcase, declarationspellingoutsidedeclarations) {
    formatter f;
    f.s = enginetesting::defaultsettings();
    f.s.dbvn = 1;
    f.declared.note("v_total", "V_Total", 0);
    f.declared.note("v_total", "v_TOTAL", 1);
    std::vector<enginetesting::seen> expected{{"v_TOTAL", identifier}, {":=", othertoken},
                                              {"v_TOTAL", identifier}, {"+", othertoken},
                                              {"other", identifier}};
    EXPECT_EQ(casedtokens(f, "V_TOTAL := v_total + other"), expected);
    // While declarations are read the written form stays; -si still wins.
    f.statement.indeclarations = 1;
    f.s.sigiven = 1;
    f.s.si["other"] = "Other";
    std::vector<enginetesting::seen> declaring{{"V_TOTAL", identifier}, {"Other", identifier}};
    EXPECT_EQ(casedtokens(f, "V_TOTAL Other"), declaring);
}

}  // namespace
