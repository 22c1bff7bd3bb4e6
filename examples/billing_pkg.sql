create or replace package body billing_pkg as
  cursor c_due(p_days in pls_integer default 30, p_status varchar2 := 'OPEN') is
    select /*+ index(i invoices_due_ix) */ i.*
      from invoices i
     where i.due_date < sysdate - p_days
       and i.status = p_status
       for update of i.status wait 5;

  g_loaded boolean;

  procedure run is
    l_ids sys.odcinumberlist;
    l_json clob;
  begin
    <<outer>>
    declare
      l_count pls_integer := 0;
    begin
      for r in c_due(p_days => 60) loop
        l_count := l_count + 1;
      end loop;
      dbms_output.put_line(c_due%rowcount);
    end outer;

    merge into invoice_totals t
    using (select customer_id, sum(amount) amount from invoices group by customer_id) s
       on (t.customer_id = s.customer_id)
     when matched then update set t.amount = s.amount where t.amount <> s.amount
     delete where s.amount = 0
     when not matched then insert (customer_id, amount) values (s.customer_id, s.amount)
    log errors into err$_invoice_totals ('run') reject limit unlimited;

    insert all
      when amount > 1000 then into big_invoices (id, amount) values (id, amount)
      when amount <= 1000 then into small_invoices (id, amount) values (id, amount)
      else into other_invoices (id) values (id)
    select id, amount from invoices;

    select json_object(key 'id' value i.id, key 'lines' value json_arrayagg(l.amount order by l.line_no) absent on null returning clob)
      into l_json
      from invoices i join invoice_lines l on l.invoice_id = i.id
     where rownum = 1
     group by i.id;

    select listagg(name, ',' on overflow truncate '...' with count) within group (order by name),
           decode(status, 'A', 1, 'B', 2, 0), nvl2(paid_at, 'Y', 'N'), connect_by_root name
      into l_json, l_ids, l_json, l_json
      from accounts
    connect by prior id = parent_id
     order by case when status = 'A' then 1 else 2 end, name nulls first;

    update invoices set status = 'CLOSED' where due_date < sysdate
    returning id bulk collect into l_ids;

    execute immediate 'update invoices set status = :s where id = :i returning amount into :a'
      using 'X', l_ids(1) returning into l_json;
  end run;
begin
  g_loaded := true;
end billing_pkg;
/
