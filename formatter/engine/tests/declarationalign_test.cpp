// Alignment of declaration types (-actv, -actvct) and of select-list and table aliases
// (-aav): the types of a run start -ps columns after its longest name, formatted twice.
#include "alignmenttesting.h"

namespace {

class declarations : public enginetesting::goldenrun {};

const std::string declaresection =
    "DECLARE\n"
    "  l_count NUMBER := 0;\n"
    "  l_name VARCHAR2(30);\n"
    "  c_limit CONSTANT PLS_INTEGER := 10;\n"
    "  l_emp emp%ROWTYPE;\n"
    "  PRAGMA AUTONOMOUS_TRANSACTION;\n"
    "  TYPE t_ids IS TABLE OF NUMBER;\n"
    "  l_ids t_ids;\n"
    "  e_failed EXCEPTION;\n"
    "BEGIN\n"
    "  NULL;\n"
    "END;\n";

TEST_F(declarations, typesofadeclarationsection) {
    verifyall({
        // TYPE ends the first run and BEGIN the second; the PRAGMA line is no declaration.
        {"-actv -id", [](settings& s) { s.actv = 1; s.id = 1; }, declaresection,
         "DECLARE\n"
         "  l_count NUMBER := 0;\n"
         "  l_name  VARCHAR2(30);\n"
         "  c_limit CONSTANT PLS_INTEGER := 10;\n"
         "  l_emp   emp%ROWTYPE;\n"
         "  PRAGMA AUTONOMOUS_TRANSACTION;\n"
         "  TYPE t_ids IS TABLE OF NUMBER;\n"
         "  l_ids    t_ids;\n"
         "  e_failed EXCEPTION;\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n"},
        {"-id", [](settings& s) { s.id = 1; }, declaresection, declaresection},
        // The padding size, and the assignments lined up after the padded types.
        {"-actv -id -ps=3 -acav", [](settings& s) { s.actv = 1; s.id = 1; s.ps = 3; s.acav = 1; }, declaresection,
         "DECLARE\n"
         "  l_count   NUMBER               := 0;\n"
         "  l_name    VARCHAR2(30);\n"
         "  c_limit   CONSTANT PLS_INTEGER := 10;\n"
         "  l_emp     emp%ROWTYPE;\n"
         "  PRAGMA AUTONOMOUS_TRANSACTION;\n"
         "  TYPE t_ids IS TABLE OF NUMBER;\n"
         "  l_ids      t_ids;\n"
         "  e_failed   EXCEPTION;\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n"},
        // Under a column limit the run is laid out again from its first declaration.
        {"-actv -id -mcs=200", [](settings& s) { s.actv = 1; s.id = 1; s.mcs = 200; },
         "DECLARE\n  l_a NUMBER;\n  l_bbbbbbb VARCHAR2(10);\nBEGIN\n  NULL;\nEND;\n",
         "DECLARE\n  l_a       NUMBER;\n  l_bbbbbbb VARCHAR2(10);\nBEGIN\n  NULL;\nEND;\n"},
    });
}

TEST_F(declarations, thelongestnameisnevergluedtoitstype) {
    // A padding size below 1 (the command line refuses one) still leaves one blank.
    for (int32_t size : {0, -4}) {
        enginetesting::outcome result = format(declaresection, [size](settings& s) {
            s.actv = 1;
            s.id = 1;
            s.ps = size;
        });
        EXPECT_NE(result.output.find("  l_count NUMBER := 0;\n  l_name  VARCHAR2(30);\n"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("  e_failed EXCEPTION;\n"), std::string::npos) << result.output;
    }
}

TEST_F(declarations, bracketedlists) {
    const std::string function = "CREATE OR REPLACE FUNCTION net_pay(p_gross IN NUMBER,\n"
                                 "                                   p_tax_rate IN NUMBER DEFAULT 0.2) RETURN NUMBER IS\n"
                                 "BEGIN\n"
                                 "  RETURN p_gross * (1 - p_tax_rate);\n"
                                 "END net_pay;\n"
                                 "/\n";
    const std::string table = "CREATE TABLE t (id NUMBER,\n                name VARCHAR2(10));\n";
    verifyall({
        // Fields that -mlipl puts on a line of their own are a row of their own.
        {"-actv -id -mlipl 2", [](settings& s) { s.actv = 1; s.id = 1; s.mlipl = 2; },
         "DECLARE\n  TYPE t_stock IS RECORD (item_id NUMBER, on_hand NUMBER, \"Reserved Qty\" NUMBER);\nBEGIN\n  NULL;\nEND;\n",
         "DECLARE\n  TYPE t_stock IS RECORD (item_id        NUMBER, on_hand NUMBER,\n"
         "                          \"Reserved Qty\" NUMBER);\nBEGIN\n  NULL;\nEND;\n"},
        // Parameters that -milipl joins onto one line: their defaults form no group of
        // assignments, and the ")" under the last default (-aroa) stands where it does when
        // the line is read again.
        {"-actv -acav -aroa -ps 4 -milipl 3",
         [](settings& s) { s.actv = 1; s.acav = 1; s.aroa = 1; s.ps = 4; s.milipl = 3; s.pcr = 1; },
         "PROCEDURE rb(\n"
         "    p_s      NUMBER\n"
         "    ,p_bat   INTEGER := 50\n"
         "    ,p_num   VARCHAR2 := 'F'\n"
         ") IS\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n",
         "PROCEDURE rb(\n"
         "             p_s    NUMBER, p_bat INTEGER := 50, p_num VARCHAR2 := 'F'\n"
         "                                                                ) IS\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n"},
        // Record fields and cursor parameters.
        {"-actv -id", [](settings& s) { s.actv = 1; s.id = 1; },
         "DECLARE\n"
         "  TYPE t_rec IS RECORD (id NUMBER,\n"
         "                        description VARCHAR2(100),\n"
         "                        amount NUMBER(10, 2) := 0);\n"
         "  CURSOR c_emp(p_deptno NUMBER,\n"
         "               p_job_title VARCHAR2) IS\n"
         "    SELECT ename FROM emp;\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n",
         "DECLARE\n"
         "  TYPE t_rec IS RECORD (id          NUMBER,\n"
         "                        description VARCHAR2(100),\n"
         "                        amount      NUMBER(10, 2) := 0);\n"
         "  CURSOR c_emp(p_deptno    NUMBER,\n"
         "               p_job_title VARCHAR2) IS\n"
         "    SELECT ename FROM emp;\n"
         "BEGIN\n"
         "  NULL;\n"
         "END;\n"},
        // The parameters of a subprogram header.
        {"-actv", [](settings& s) { s.actv = 1; }, function,
         "CREATE OR REPLACE FUNCTION net_pay(p_gross    IN NUMBER,\n"
         "                                   p_tax_rate IN NUMBER DEFAULT 0.2) RETURN NUMBER IS\n"
         "BEGIN\n"
         "  RETURN p_gross * (1 - p_tax_rate);\n"
         "END net_pay;\n"
         "/\n"},
        {"-actvct", [](settings& s) { s.actvct = 1; }, function, function},
        // Table columns: a constraint ends the run; a type and its bracketed size are one.
        {"-actvct", [](settings& s) { s.actvct = 1; },
         "CREATE TABLE emp_copy (empno NUMBER(4) NOT NULL,\n"
         "                       ename VARCHAR2(10),\n"
         "                       hiredate DATE DEFAULT SYSDATE,\n"
         "                       CONSTRAINT emp_copy_pk PRIMARY KEY (empno));\n",
         "CREATE TABLE emp_copy (empno    NUMBER(4) NOT NULL,\n"
         "                       ename    VARCHAR2(10),\n"
         "                       hiredate DATE DEFAULT SYSDATE,\n"
         "                       CONSTRAINT emp_copy_pk PRIMARY KEY (empno));\n"},
        {"-actv", [](settings& s) { s.actv = 1; }, table, table},
        // Object type attributes: MEMBER ends the run.
        {"-actvct", [](settings& s) { s.actvct = 1; },
         "CREATE TYPE t_point AS OBJECT (x NUMBER,\n"
         "                               y_coordinate NUMBER,\n"
         "                               MEMBER FUNCTION dist RETURN NUMBER);\n/\n",
         "CREATE TYPE t_point AS OBJECT (x            NUMBER,\n"
         "                               y_coordinate NUMBER,\n"
         "                               MEMBER FUNCTION dist RETURN NUMBER);\n/\n"},
    });
}

TEST_F(declarations, aliases) {
    const std::string query = "SELECT e.ename name,\n"
                              "       COUNT(*) cnt,\n"
                              "       e.deptno AS dept_no,\n"
                              "       'x' \"Label\",\n"
                              "       x\n"
                              "  FROM employees e,\n"
                              "       departments d\n"
                              " WHERE e.deptno = d.deptno\n"
                              " GROUP BY e.ename, e.deptno;\n";
    verifyall({
        {"-aav", [](settings& s) { s.aav = 1; }, query,
         "SELECT e.ename  name,\n"
         "       COUNT(*) cnt,\n"
         "       e.deptno AS dept_no,\n"
         "       'x'      \"Label\",\n"
         "       x\n"
         "  FROM employees   e,\n"
         "       departments d\n"
         " WHERE e.deptno = d.deptno\n"
         " GROUP BY e.ename, e.deptno;\n"},
        {"defaults", {}, query, query},
        // The bracket gives the outer alias list back after the inner query's own lists.
        {"-aav", [](settings& s) { s.aav = 1; },
         "SELECT e.ename name,\n"
         "       (SELECT d.dname FROM dept d WHERE d.deptno = e.deptno) dept_name,\n"
         "       e.sal AS salary,\n"
         "       NVL(e.comm, 0) \"Commission\"\n"
         "  FROM emp e\n"
         " WHERE e.sal > 0;\n",
         "SELECT e.ename                                                name,\n"
         "       (SELECT d.dname FROM dept d WHERE d.deptno = e.deptno) dept_name,\n"
         "       e.sal                                                  AS salary,\n"
         "       NVL(e.comm, 0)                                         \"Commission\"\n"
         "  FROM emp e\n"
         " WHERE e.sal > 0;\n"},
        // The word after CASE ... END is an alias, BULK COLLECT before INTO is none; the
        // END closes its CASE while the run waits under a column limit.
        {"-aav -mcs=200", [](settings& s) { s.aav = 1; s.mcs = 200; },
         "BEGIN\n"
         "  SELECT e.ename name,\n"
         "         CASE WHEN e.sal > 0 THEN 'y' ELSE 'n' END flag,\n"
         "         e.sal BULK COLLECT INTO l_names, l_flags\n"
         "    FROM emp e;\n"
         "END;\n",
         "BEGIN\n"
         "  SELECT e.ename                                   name,\n"
         "         CASE WHEN e.sal > 0 THEN 'y' ELSE 'n' END flag,\n"
         "         e.sal BULK COLLECT INTO l_names, l_flags\n"
         "    FROM emp e;\n"
         "END;\n"},
        // A CASE still open at its line's end holds the lines below, laid out already, where it
        // stands: its row lines up with nothing.
        {"-aav -milipl 2", [](settings& s) { s.aav = 1; s.milipl = 2; },
         "select id,\n       salary * 10 as big_salary,\n       rate as single_rate,\n       y as tiny,\n"
         "       x as inf,\n       case job_id\n         when 'A' then 'P'\n       end as job_title\n  from emp;\n",
         "SELECT id, salary * 10 AS big_salary,\n"
         "       rate            AS single_rate, y AS tiny,\n"
         "       x AS inf, CASE job_id\n"
         "                   WHEN 'A' THEN 'P'\n"
         "                 END   AS job_title\n"
         "  FROM emp;\n"},
        // The subquery's list ends the run on its last row's line: the subquery's lines go under
        // its SELECT where the padding moved it.
        {"-aav -bus -ps=4 -milipl=2", [](settings& s) { s.aav = 1; s.bus = 1; s.ps = 4; s.milipl = 2; },
         "select c.name, k.total_spent,\n       rank() over (order by k.total_spent desc) as spend_rank,\n"
         "       (select max(o2.created_at) from orders o2 where o2.customer_id = c.customer_id) last_order\n"
         "  from ranked k;\n",
         "SELECT c.name, k.total_spent,\n"
         "       rank() over (\n"
         "                    ORDER BY k.total_spent DESC)    AS spend_rank, (SELECT MAX(o2.created_at)\n"
         "                                                                    FROM orders    o2\n"
         "                                                                    WHERE o2.customer_id = c.customer_id)    last_order\n"
         "  FROM ranked    k;\n"},
        // The FROM inside EXTRACT ends the run at the start of its line (-bus), which stands
        // under the bracket open on the row's line already: the row lines up with nothing.
        {"-aav -bus -ps=4 -milipl=3", [](settings& s) { s.aav = 1; s.bus = 1; s.ps = 4; s.milipl = 3; s.pcr = 1; },
         "SELECT\n"
         "     TO_CHAR(at_ts, 'HH24')    AS stamp\n"
         "    ,TO_CHAR(EXTRACT(MINUTE FROM gap)*60, '990.99')\n"
         "                                    AS gap\n"
         "    ,src_name                        AS source\n"
         "FROM g;\n",
         "SELECT\n"
         "     TO_CHAR(at_ts, 'HH24') AS stamp, TO_CHAR(EXTRACT(MINUTE\n"
         "                                                      FROM gap) * 60, '990.99')\n"
         "                                    AS gap, src_name    AS source\n"
         "FROM g;\n"},
        // The bracket is open at the line's end, but the limit breaks the line only before the
        // SELECT that ends the run: nothing below is laid out yet, and the row lines up.
        {"-aav -ps=4 -mcs=38", [](settings& s) { s.aav = 1; s.ps = 4; s.mcs = 38; },
         "select cast(a as number) ids, (select count(*) from t) cnt from dual;\n",
         "SELECT CAST(a AS NUMBER)    ids, (\n"
         "                                  SELECT\n"
         "                                  COUNT\n"
         "                                  (*)\n"
         "                                  FROM\n"
         "                                  t)\n"
         "cnt FROM dual;\n"},
        // Under -c- a second run finds the padding in front of the alias when the limit judges
        // it: padding that would take the alias past the limit is left out.
        {"-rsbcb -as -aav -c- -mcs=80",
         [](settings& s) { s.rsbcb = 1; s.as = 1; s.aav = 1; s.c = 0; s.mcs = 80; },
         "with days as (\n  select date '2024-01-01' + level - 1 dt from dual\n  connect by level <= 366\n"
         "), day_totals as (\n  select trunc ( s.ordered_at ) order_day,\n"
         "         nvl ( s.order_count, 0 ) order_count\n  from s\n)\nselect * from day_totals;\n",
         "WITH days AS (\n"
         "              SELECT DATE '2024-01-01' + LEVEL - 1 dt FROM dual\n"
         "              CONNECT BY LEVEL <= 366\n"
         "                         ), day_totals AS (\n"
         "                                           SELECT trunc (s.ordered_at) order_day,\n"
         "                                                  nvl (s.order_count, 0) order_count\n"
         "                                           FROM s\n"
         "                                                )\n"
         "SELECT * FROM day_totals;\n"},
        // The limit breaks the line before the FROM that ended the list: laid out again, the
        // FROM ends it no second time and the second alias stays no row.
        {"-aav -ps=4 -mcs=40", [](settings& s) { s.aav = 1; s.ps = 4; s.mcs = 40; },
         "begin\n  open c for select p_item item_id, p_qty qty from dual;\nend;\n",
         "BEGIN\n  OPEN c FOR SELECT p_item    item_id, p_qty qty\n             FROM dual;\nEND;\n"},
        // The GROUP of WITHIN GROUP ends no list: the item's alias is the word after it.
        {"-aav", [](settings& s) { s.aav = 1; },
         "select d.dname dept,\n       listagg(e.ename, ', ') within group (order by e.ename) names\n  from dept d;\n",
         "SELECT d.dname                                                dept,\n"
         "       listagg(e.ename, ', ') within GROUP (ORDER BY e.ename) names\n"
         "  FROM dept d;\n"},
        // Commas that -pcr moves to the line end end their items at once: the aliases line
        // up in the same run.
        {"-pcr -aav", [](settings& s) { s.pcr = 1; s.aav = 1; }, "select 1 as a\n      ,2016 as b\nfrom dual;\n",
         "SELECT 1    AS a,\n       2016 AS b\nFROM dual;\n"},
        // Under a column limit a row whose padding would take its line past the limit keeps
        // one blank: here the longest item's line is beyond the limit anyway.
        {"-acav -actv -acarv -as -aav -mcs 100",
        [](settings& s) { s.acav = 1; s.actv = 1; s.acarv = 1; s.as = 1; s.aav = 1; s.mcs = 100; },
         "create or replace package body p as\n"
         "  function f(a_random_seed in number) return number is\n"
         "    l_result number;\n"
         "  begin\n"
         "    with src as (\n"
         "      select s.id,\n"
         "             case when a_random_seed is null then s.line_no end line_no,\n"
         "             case when a_random_seed is null then dbms_random.value(1, 1000000) else dbms_random.value(a_random_seed, a_random_seed * 1000) end random_seed\n"
         "        from suites s\n"
         "    )\n"
         "    select count(*) into l_result from src;\n"
         "    return l_result;\n"
         "  end f;\n"
         "end p;\n"
         "/\n",
         "CREATE OR REPLACE PACKAGE BODY p AS\n"
         "  FUNCTION f(a_random_seed IN NUMBER) RETURN NUMBER IS\n"
         "  l_result NUMBER;\n"
         "  BEGIN\n"
         "    WITH src AS (\n"
         "                 SELECT s.id,\n"
         "                        CASE WHEN a_random_seed IS NULL THEN s.line_no END line_no,\n"
         "                        CASE WHEN a_random_seed IS NULL THEN dbms_random.value(1, 1000000) ELSE dbms_random.value(a_random_seed, a_random_seed * 1000) END random_seed\n"
         "                   FROM suites s\n"
         "                        )\n"
         "    SELECT COUNT(*) INTO l_result FROM src;\n"
         "    RETURN l_result;\n"
         "  END f;\n"
         "END p;\n"
         "/\n"},
        // The parameter list's snapshot is spent when the list has been laid out again: the
        // view after it has its blanks collapsed, as it has without the header before it.
        {"-actv -aav -mcs 40", [](settings& s) { s.actv = 1; s.aav = 1; s.mcs = 40; },
         "declare\n"
         "  procedure add_emp(id in integer, f_name in varchar2, l_name in varchar2, dept in integer) is begin null; end;\n"
         "begin\n  null;\nend;\n/\n"
         "create view v as\nselect\n    d.dept_id, d_name as dept_name, location\n"
         "    , e.emp_id, e.f_name || ' ' || e.l_name as emp_name\nfrom d, e\n/\n",
         "DECLARE\n"
         "PROCEDURE add_emp(id IN INTEGER, f_name IN VARCHAR2, l_name IN VARCHAR2, dept IN INTEGER\n"
         ") IS BEGIN NULL; END;\n"
         "BEGIN\n  NULL;\nEND;\n/\n"
         "CREATE VIEW v AS\nSELECT\n    d.dept_id, d_name                       AS dept_name, location\n"
         "    , e.emp_id, e.f_name || ' ' || e.l_name AS emp_name\nFROM d, e\n/\n"},
        {"-aav -mcs 30", [](settings& s) { s.aav = 1; s.mcs = 30; },
         "select aaaa a,\n       bbbbbbbbbbbb b,\n       c cc_a_long_alias_xyz\nfrom t;\n",
         "SELECT aaaa         a,\n       bbbbbbbbbbbb b,\n       c cc_a_long_alias_xyz\nFROM t;\n"},
        // The line of the row ids, laid out ahead while the run waits, ends where -bus breaks it
        // before the FROM of the subquery that -milipl joined onto it: the padding fits there.
        {"-bus -aav -rask -milipl 3 -mcs 120 -ps 2",
         [](settings& s) {
             s.bus = s.aav = s.rask = 1;
             s.milipl = 3;
             s.pcr = 1;  // as -milipl sets it
             s.mcs = 120;
             s.ps = 2;
         },
         "select cast(multiset(select id from items where price > 10) as sys.odcinumberlist) ids,\n"
         "(select count(*) from table(sys.odcinumberlist(1, 2, 3))) cnt\n",
         "SELECT CAST(MULTISET(SELECT id\n                       FROM items\n"
         "                      WHERE price > 10) AS sys.odcinumberlist)  ids, (SELECT COUNT(*)\n"
         "                                                                        FROM TABLE(sys.odcinumberlist(1, 2, "
         "3))) cnt\n"},
        // Under -c- the limit took indentation for the blanks before an alias (-aci); the row
        // makes them one blank, and the line gets its indentation back as far as it fits.
        {"-as -aav -c- -aci -mcs 40", [](settings& s) { s.as = 1; s.aav = 1; s.c = 0; s.aci = 1; s.mcs = 40; },
         "select\n      to_char(at_ts, 12345678)    as stamp\n     ,b    as gap\nfrom g;\n",
         "SELECT\n       to_char(at_ts, 12345678) AS stamp\n       , b                      AS gap\nFROM g;\n"},
        // An AS that -kpit joins to its expression, past blanks at the end of that line, is
        // a row on the first run as on the second.
        {"-aav -kpit", [](settings& s) { s.aav = 1; s.kpit = 1; },
         "select\n   f(ts)  as stamp\n  ,g(msg, 1) \n          as elapsed\n  ,app  as appname\nfrom b;\n",
         "SELECT\n   f(ts)      AS stamp\n  , g(msg, 1) AS elapsed\n  , app       AS appname\nFROM b;\n"},
        // A row's line is judged by what the limit leaves on it: the ")" that goes to the
        // next line does not make the padding free, and a padded row broken before the
        // words after its ")" is laid out as the next run lays it out.
        {"-actv -mcs 40", [](settings& s) { s.actv = 1; s.mcs = 40; },
         "create or replace package body p\nas\nprocedure set_from (p_query in out t_query,\n"
         "                    p_name in varchar2)\nas\nbegin\n  null;\nend set_from;\nend p;\n/\n",
         "CREATE OR REPLACE PACKAGE BODY p\n  AS\n  PROCEDURE set_from (p_query IN OUT t_query,\n"
         "                      p_name IN VARCHAR2\n                      )\n  AS\n  BEGIN\n    NULL;\n"
         "  END set_from;\nEND p;\n/\n"},
        // RESULT after RETURN SELF AS is no declaration that the next one would align with.
        {"-actv", [](settings& s) { s.actv = 1; },
         "create or replace type body t as\nconstructor function t(p_cursor sys_refcursor,\n"
         "                       p_default_fmt varchar2 := null) return self as result is\n"
         "v_rows row_list := row_list();\nbegin\nreturn;\nend;\nend;\n/\n",
         "CREATE OR REPLACE TYPE BODY t AS\n  constructor FUNCTION t(p_cursor      sys_refcursor,\n"
         "                         p_default_fmt VARCHAR2 := NULL) RETURN self AS result IS\n"
         "  v_rows row_list := row_list();\n  BEGIN\n    RETURN;\n  END;\nEND;\n/\n"},
        {"-actv -kpit -mcs 60 -aci", [](settings& s) { s.actv = 1; s.kpit = 1; s.mcs = 60; s.aci = 1; },
         "create or replace package body p as\nfunction get_date_tab (p_calendar_string in varchar2,\n"
         "                       p_to_date in date := null) return t_date_array pipelined\nas\nbegin\n"
         "  return;\nend;\nend p;\n/\n",
         "CREATE OR REPLACE PACKAGE BODY p AS\n  FUNCTION get_date_tab (p_calendar_string IN VARCHAR2,\n"
         "      p_to_date         IN DATE := NULL) RETURN t_date_array\n  pipelined AS\n  BEGIN\n"
         "    RETURN;\n  END;\nEND p;\n/\n"},
    });
}

}  // namespace
