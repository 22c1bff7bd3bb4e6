REM ===========================================================================
REM  deploy_release.sql - release 5.3 of the ORDERS application
REM  Usage: sqlplus /nolog @deploy_release.sql <owner> <app_user> <tns>
REM  It's safe to run twice: the DDL steps check what is there first.
REM ===========================================================================
SET ECHO OFF
SET DEF ON
SET VERIFY OFF
SET FEED OFF
SET TERMOUT OFF
SET SERVEROUT ON SIZE UNL
SET LINES 200 PAGES 0 TRIMS ON
SET SQLPROMPT "_user'@'_connect_identifier> "
SET TERMOUT ON
WHENEVER SQLERROR EXIT SQL.SQLCODE ROLLBACK
WHENEVER OSERROR EXIT FAILURE

DEF owner = &1
DEF app_user = &2
DEFINE tns = "&3"
define log_dir = logs
define release = 5.3

HOST mkdir -p &&log_dir
SPO &&log_dir/deploy_&&owner..log APP

COL today NEW_VALUE run_date NOPRINT
COLUMN db_name NEW_VALUE db NOPRINT
SELECT TO_CHAR(SYSDATE, 'YYYYMMDD_HH24MISS') today, SYS_CONTEXT('userenv', 'db_name') db_name FROM dual;

PROMPT Deploying release &release into &&owner on &&db (&&run_date)
PROMPT It's "release" &release & more; don't stop -
the deployment half way
prompt
timing start deploy

CONN &&owner/"&&owner._pw"@&&tns
ALTER SESSION SET CURRENT_SCHEMA = &&owner;

-- the tables first, then the code
@@ddl/tables.sql &&owner
@@ddl/indexes.sql &&owner &&app_user
   @ddl/../common/synonyms.sql
START ddl/views.sql &&owner

REM A buffer that a "." ends is kept, not run: the DEFINE after it is a command again
select count(*)
  from user_objects
 where status <> 'VALID'
.
define  check_mode = a-b

REM So is one that an empty line ends (SQLBLANKLINES is OFF)
select object_name
  from user_objects

column  object_name  format  a30

SET SQLBLANKLINES ON
CREATE TABLE deploy_log (
  id        NUMBER GENERATED ALWAYS AS IDENTITY,

  step      VARCHAR2(100),

  logged_at DATE DEFAULT SYSDATE
);
SET SQLBLANKLINES OFF

COMMENT ON TABLE deploy_log IS 'Steps of release &release';

CREATE OR REPLACE PACKAGE order_api AUTHID DEFINER AS
  c_version CONSTANT VARCHAR2(10) := '&release';
  PROCEDURE place(p_customer IN NUMBER, p_amount IN NUMBER);
END order_api;
/
SHOW ERRORS

CREATE OR REPLACE PACKAGE BODY order_api AS
  PROCEDURE place(p_customer IN NUMBER, p_amount IN NUMBER) IS
  BEGIN
    INSERT INTO orders (customer_id, amount, created_at)
    VALUES (p_customer, p_amount, SYSTIMESTAMP);
    INSERT INTO deploy_log (step) VALUES ('order ' || p_customer);
  END place;
END order_api;
/
SHO ERR PACKAGE BODY order_api
  show errors package order_api

GRANT EXECUTE ON order_api TO &&app_user;
GRANT SELECT, INSERT ON deploy_log TO &&app_user WITH GRANT OPTION;
CREATE OR REPLACE SYNONYM &&app_user..order_api FOR &&owner..order_api;

EXEC dbms_output.put_line('Deployed order_api ' || -
     order_api.c_version)
exec dbms_stats.gather_table_stats(user, 'DEPLOY_LOG');

VARIABLE rc NUMBER
VAR msg VARCHAR2(200)
BEGIN
  :rc := 0;
  :msg := 'release &release done';
END;
/
PRINT rc
pri msg

col object_name for a30 head 'Object|Name'
col status format a10 justify right
break on object_type skip 1
compute count of object_name on object_type
ttitle left 'Invalid objects of &&owner' skip 2
btitle center 'page' sql.pno
repheader page center 'Deployment report'
select object_type, object_name, status
  from user_objects
 where status <> 'VALID'
 order by 1, 2;
clear breaks
clear computes
ttitle off
btitle off
store set &&log_dir/settings.sql replace

REM The release notes, kept as XML rows
XQUERY for $n in fn:collection("oradb:/&&owner/RELEASE_NOTES")/ROW
  where $n/RELEASE = "&release"
  return $n/NOTE
/

REM A report query ended by another terminator
SET SQLTERMINATOR ~
select count(*) invalid_count
  from user_objects
 where status <> 'VALID'~
SET SQLT ;

timing stop
SPO OFF
host echo "it's done" > &&log_dir/done.txt
UNDEFINE owner app_user
UNDEF tns
EXIT SUCCESS
