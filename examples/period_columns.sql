REM period_columns.sql - billing periods of the contract schema
REM The table came over from the old scheduler, whose columns are named BEGIN, END and LOOP
REM (the repetition of a recurring period). SQL takes them as they are; PL/SQL quotes them.
SET ECHO OFF
SET FEEDBACK 1
whenever sqlerror exit sql.sqlcode rollback

create table billing_periods (
  period_id   number(10)   not null,
  contract_id number(10)   not null,
  begin       date         not null,
  end         date,
  loop        number(3)    default 0 not null,
  declare     varchar2(30),
  constraint billing_periods_pk primary key (period_id),
  constraint billing_periods_ck check (end is null or end >= begin)
);

comment on column billing_periods.begin is 'first day of the period';
comment on column billing_periods.end is 'last day, empty while the period is open';
comment on column billing_periods.loop is 'how often a recurring period came round';

create index billing_periods_ix on billing_periods (contract_id, begin, end);

alter table billing_periods add (closed_by varchar2(30), closed_on date);
alter table billing_periods add notes varchar2(200);
alter table billing_periods modify end default null;
alter table billing_periods rename column declare to declared_by;
alter table billing_periods rename column notes to end_notes;

insert into billing_periods (period_id, contract_id, begin, end, loop)
values (1, 100, date '2024-01-01', date '2024-01-31', 0);
insert into billing_periods (period_id, contract_id, begin, end, loop)
select period_id + 1, contract_id, end + 1, add_months(end, 1), loop + 1
  from billing_periods
 where end = (select max(end) from billing_periods);

update billing_periods
   set end = last_day(begin),
       loop = loop + 1
 where end is null
   and begin < trunc(sysdate, 'MM');

select p.period_id,
       p.begin,
       p.end,
       p.loop,
       p.end - p.begin + 1 as days,
       case
         when p.end is null then 'open'
         when p.end < sysdate then 'closed'
         else 'running'
       end as state
  from billing_periods p
 where p.end > sysdate - 90
 order by p.begin, p.end;

select contract_id,
       min(begin) begin,
       max(end) end,
       max(loop) as loop
  from billing_periods
 group by contract_id
having max(end) is not null;

select period_id, case when end > sysdate then begin else end end last_day
  from billing_periods
 where begin between date '2024-01-01' and date '2024-12-31'
   and loop in (select loop from billing_periods where end is not null);

select period_id, case when loop > 1 then 'again' end loop
  from billing_periods;

merge into billing_periods t
using (select 100 contract_id, date '2025-01-01' begin from dual) s
on (t.contract_id = s.contract_id and t.begin = s.begin)
when matched then
  update set t.loop = t.loop + 1
when not matched then
  insert (period_id, contract_id, begin, end, loop)
  values (99, s.contract_id, s.begin, null, 0);

create or replace view open_billing_periods (period_id, begin, end) as
  select period_id, begin, end
    from billing_periods
   where end is null;

create or replace trigger billing_periods_bu
  before update of begin, end, loop on billing_periods
  for each row
  when (new.end is not null)
begin
  if :new.end < :new.begin then
    raise_application_error(-20001, 'period ends before it begins');
  end if;
  :new.loop := :old.loop + 1;
end;
/

create or replace procedure repeat_period(p_id in billing_periods.period_id%type) is
  l_loop billing_periods.loop%type;
begin
  -- PL/SQL reserves BEGIN and END, not LOOP: its SQL names that column as it is.
  update billing_periods
     set loop = loop + 1
   where period_id = p_id
  returning loop into l_loop;
  for r in (select period_id, loop from billing_periods where loop > l_loop order by loop) loop
    dbms_output.put_line(r.period_id || ' came round ' || r.loop || ' times');
  end loop;
end repeat_period;
/

declare
  l_days number;
begin
  for r in (select "BEGIN", "END" from billing_periods where "LOOP" > 0) loop
    l_days := r."END" - r."BEGIN";
    case
      when l_days > 31 then
        dbms_output.put_line('long period: ' || l_days);
      else
        null;
    end case;
  end loop;
end;
/

commit;
