rem ---------------------------------------------------------------
rem Install script with the SQL*Plus commands deploys use
rem ---------------------------------------------------------------
set echo off feedback off heading off verify off
set serveroutput on size unlimited format wrapped
set linesize 200 pagesize 0 trimspool on
set sqlblanklines on
whenever oserror exit failure
whenever sqlerror exit sql.sqlcode
define app_owner = &1
define app_ts    = "&2"
def log_dir = '/var/log/app'
variable l_status varchar2(30)
var l_count number
prompt Installing into &&app_owner (tablespace &app_ts.)
pro ... checking privileges
host mkdir -p &log_dir
!echo starting
spool &log_dir/install_&&app_owner..log append
connect &app_owner/&3@//dbhost:1521/orclpdb
conn / as sysdba
alter session set current_schema = &app_owner;
alter session set nls_date_format = 'YYYY-MM-DD HH24:MI:SS';
exec :l_status := 'STARTED'
execute dbms_output.put_line('status ' || :l_status)
exec dbms_stats.gather_table_stats(ownname => '&app_owner', -
                                   tabname => 'ORDERS', -
                                   cascade => true)
print l_status
column object_name format a30 heading 'Object'
col status format a10
select object_name, status
  from user_objects
 where status <> 'VALID'
 order by object_name;
@@tables/create_tables.sql
@@packages/install_packages &app_owner
@ ../common/grants.sql
start ../common/synonyms.sql &app_owner
begin
  dbms_output.put_line('Owner: &app_owner');
  :l_count := 0;
  for r in (select table_name from user_tables) loop
    :l_count := :l_count + 1;
  end loop;
end;
/
declare
  l_sql varchar2(4000);
begin
  l_sql := q'{grant select on &app_owner..orders to report_role}';
  execute immediate l_sql;
end;
.
run
grant execute on &app_owner..order_api to app_user, report_role with grant option;
grant select, insert, update (status, updated_at), delete on orders to app_user;
revoke delete on orders from report_role;
create or replace public synonym order_api for &app_owner..order_api;
create sequence orders_seq start with 1 increment by 1 nocache order;
comment on table orders is 'Customer orders; one row per order';
comment on column orders.status is 'NEW, PAID or SHIPPED';
create index orders_status_ix on orders (status, created_at desc) tablespace &app_ts online;
alter table orders add constraint orders_status_ck check (status in ('NEW', 'PAID', 'SHIPPED')) enable novalidate;
create or replace view orders_v (id, status, total) as
select o.id, o.status, sum(l.qty * l.price)
  from orders o join order_lines l on l.order_id = o.id
 group by o.id, o.status
  with read only;
set termout off
select count(*) from orders where status = '&&status_filter';
set termout on
undefine status_filter
spool off
exit success
