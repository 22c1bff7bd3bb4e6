REM ==================================================================
REM  dev_users.sql - the users, roles and links of a developer database
REM  Passwords are case sensitive: keep them as they are written here.
REM ==================================================================
set echo off
set verify off
whenever sqlerror continue

drop user dev_tester cascade;
drop role app_admin;

create user app_owner identified by OwnerPw_2024
  default tablespace users
  quota unlimited on users
  password expire;

create user dev_tester identified by Tester2023# account unlock;
alter user dev_tester identified by Change replace Tester2023#;
alter user dev_tester identified by values 'S:8F2D0C1E9A7B6C5D4E3F2A1B0C9D8E7F6A5B4C3D2E1F;T:A1B2C3';
create user report_ro identified by "ReadOnly Pw" default tablespace users;

-- proxy users: the application connects through app_proxy
create user app_proxy identified by Pr0xy_Pass;
alter user app_owner grant connect through app_proxy with role app_reader;
alter user app_owner grant connect through app_proxy authentication required;
alter user app_owner revoke connect through app_batch;

-- test accounts of the QA team: their passwords, and some names, are PL/SQL words
create user qa_loop identified by Loop;
create user qa_end identified by End account lock;
alter user qa_loop identified by Begin;
alter user qa_end identified by Case replace End;
create user cursor identified by Declare
  default tablespace users
  quota 10m on users;
alter user cursor grant connect through app_proxy;
create role begin;
grant create session to begin;
grant begin to loop;
create synonym when for app_owner.orders;
audit select on when by access;
drop user case cascade;

create role app_reader not identified;
create role app_admin identified by AdminRole1;
create role app_secure identified using app_owner.role_check;
alter role app_admin identified by Admin_Role2;

grant create session, create table, create view, create procedure to app_owner;
grant app_reader to report_ro;
grant connect to legacy_app identified by Legacy_Start1;
grant select on app_owner.orders to app_reader with grant option;
grant execute on app_owner.order_api to app_admin;
revoke create database link from dev_tester;

create database link hr_link
  connect to hr_ro identified by HrRead_9
  using 'hrdb';
create shared database link sales_link
  connect to sales_ro identified by Sales_Ro7
  authenticated by link_auth identified by LinkAuth_3
  using 'salesdb';
create public database link archive_link using 'archdb';
create database link qa_link
  connect to qa_loop identified by If
  using 'qadb';

set role app_admin identified by Admin_Role2;

select e.employee_id, e.last_name, d.department_name
  from employees@hr_link e
  join departments@hr_link d on d.department_id = e.department_id;

create or replace json relational duality view order_dv as
  orders @insert @update @delete
  {
    _id : order_id,
    orderDate : order_date,
    type: order_type,
    date : created_at,
    customer : customers @unnest
    {
      customerId : customer_id,
      name : cust_name
    },
    lines : order_lines @insert @update
    [
      {
        lineNo : line_no,
        unitPrice : unit_price,
        level : priority
      }
    ]
  };

select o.data.lines[0].unitPrice, o.data.lines[0].lineNo, o.data.customer
  from order_dv o
 where o.data.lines[0].type = 'WEB';

begin
  execute immediate 'alter user dev_tester identified by Tester2024#';
  for r in (select username from all_users where username like 'DEV%') loop
    dbms_output.put_line(r.username);
  end loop;
end;
/

connect app_proxy[app_owner]/Pr0xy_Pass@devdb
whenever sqlerror exit sql.sqlcode
