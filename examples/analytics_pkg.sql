rem Reporting package: analytic SQL of 12c and later
set define off
whenever sqlerror exit sql.sqlcode rollback
accept schema_name char default 'APP' prompt 'Schema [APP]: '
column run_date new_value run_date noprint
select to_char(sysdate, 'YYYYMMDD') run_date from dual;
spool analytics_&run_date..log
ttitle left 'Sales by region' skip 2
break on region skip 1
compute sum of amount on region

create or replace editionable package app.analytics_pkg
  authid current_user
  accessible by (package app.report_api, procedure app.nightly_job)
is
  type t_amounts is varray(12) of number(12,2);
  type t_cursor is ref cursor return sales%rowtype;
  type t_row is record (region varchar2(30), total number default 0 not null);
  type t_rows is table of t_row;

  function monthly_totals(p_year in pls_integer) return t_rows pipelined;
  function top_customers(p_limit in pls_integer default 10) return sys_refcursor result_cache;
  procedure lock_period(p_period_id in periods.id%type);
end analytics_pkg;
/

create or replace package body app.analytics_pkg is

  function monthly_totals(p_year in pls_integer) return t_rows pipelined is
    l_row t_row;
  begin
    for r in (
      select region, sum(amount) over (partition by region order by sale_date
                                      rows between unbounded preceding and current row) as running,
             listagg(product, ', ') within group (order by product) over (partition by region) as products,
             max(amount) keep (dense_rank last order by sale_date) over (partition by region) as last_amount
        from sales
       where extract(year from sale_date) = p_year
         and sale_date >= timestamp '2020-01-01 00:00:00'
         and sale_date <  date '2030-01-01' + interval '1' day
       order by region
       fetch first 100 rows only
    ) loop
      l_row.region := r.region;
      l_row.total  := r.running;
      pipe row (l_row);
    end loop;
    return;
  end monthly_totals;

  function top_customers(p_limit in pls_integer default 10) return sys_refcursor result_cache is
    l_cursor sys_refcursor;
  begin
    open l_cursor for
      with totals as (
        select customer_id, sum(amount) amount
          from sales as of timestamp (systimestamp - interval '10' minute)
         group by customer_id
      )
      select c.name, t.amount
        from totals t
        cross apply (select name from customers where id = t.customer_id) c
        outer apply (select count(*) cnt from orders o where o.customer_id = t.customer_id) o
       order by t.amount desc
      offset 0 rows fetch next p_limit rows only;
    return l_cursor;
  end top_customers;

  procedure lock_period(p_period_id in periods.id%type) is
    cursor c_period is
      select * from periods where id = p_period_id for update of status skip locked;
  begin
    savepoint before_lock;
    lock table period_log in exclusive mode nowait;
    for r in c_period loop
      update periods set status = 'LOCKED' where current of c_period;
    end loop;
  exception
    when others then
      rollback to savepoint before_lock;
      raise;
  end lock_period;

end analytics_pkg;
/

with
  function fmt(p_amount number) return varchar2 is
  begin
    return to_char(p_amount, 'FM999G999G990D00');
  end;
select region, fmt(sum(amount)) total
  from sales
 group by region
/

select *
  from (select region, quarter, amount from sales)
 pivot (sum(amount) for quarter in (1 as q1, 2 as q2, 3 as q3, 4 as q4))
 order by region;

select *
  from quarterly
unpivot include nulls (amount for quarter in (q1 as 1, q2 as 2, q3 as 3, q4 as 4));

select *
  from ticks
 match_recognize (
   partition by symbol
   order by tick_time
   measures first(down.tick_time) as bottom_time, last(up.price) as top_price
   one row per match
   after match skip to last up
   pattern (strt down+ up+)
   define
     down as down.price < prev(down.price),
     up as up.price > prev(up.price)
 ) mr;

select j.*
  from orders o,
       json_table(o.payload, '$.lines[*]'
         columns (
           line_no for ordinality,
           sku     varchar2(30) path '$.sku',
           qty     number       path '$.qty' default 0 on empty,
           nested path '$.tags[*]' columns (tag varchar2(20) path '$')
         )) j
 where json_exists(o.payload, '$.lines?(@.qty > 10)');

select x.*
  from xmltable('/rows/row' passing xmltype(:doc)
                columns id   number        path '@id',
                        name varchar2(100) path 'name') x;

select employee_id, manager_id, level, sys_connect_by_path(last_name, '/') path
  from employees
 start with manager_id is null
connect by nocycle prior employee_id = manager_id
 order siblings by last_name;

select region, product, amount
  from sales
 model
   partition by (region)
   dimension by (product)
   measures (amount)
   rules (amount['Total'] = sum(amount)[any]);

select d.name, e.cnt
  from departments d,
       lateral (select count(*) cnt from employees e where e.department_id = d.id) e;

create table app.audit_entries (
  id         number generated by default on null as identity,
  created_at timestamp default on null systimestamp,
  payload    clob check (payload is json)
);

create materialized view app.sales_mv
  build immediate refresh fast on commit
as
select region, count(*) cnt, sum(amount) amount from sales group by region;

spool off
ttitle off
