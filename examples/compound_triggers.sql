create or replace trigger app.orders_io
  instead of insert or update on app.orders_v
  referencing new as n old as o
  for each row
begin
  if inserting then
    insert into orders (id, status) values (:n.id, :n.status);
  elsif updating('STATUS') then
    update orders set status = :n.status where id = :o.id;
  end if;
end;
/

create or replace trigger app.sales_audit
  for insert or update or delete on app.sales
  compound trigger
  type t_ids is table of sales.id%type index by pls_integer;
  g_ids t_ids;

  before each row is
  begin
    if not deleting then
      :new.changed_at := systimestamp;
    end if;
  end before each row;

  after each row is
  begin
    g_ids(g_ids.count + 1) := coalesce(:new.id, :old.id);
  end after each row;

  after statement is
  begin
    forall i in indices of g_ids save exceptions
      insert into sales_audit (sale_id, changed_at) values (g_ids(i), systimestamp);
  exception
    when others then
      for j in 1 .. sql%bulk_exceptions.count loop
        log_pkg.error(sql%bulk_exceptions(j).error_index, sqlerrm(-sql%bulk_exceptions(j).error_code));
      end loop;
  end after statement;
end sales_audit;
/

create or replace type app.shape_t as object (
  name varchar2(30),
  constructor function shape_t(p_name varchar2) return self as result,
  member function area return number,
  map member function sort_key return number
) not final not instantiable;
/

create or replace type app.circle_t under app.shape_t (
  radius number,
  overriding member function area return number
) final;
/

declare
  type t_names is table of varchar2(100) index by varchar2(30);
  l_names t_names;
  l_key   varchar2(30);
  l_count pls_integer := 0;
begin
  <<outer_loop>>
  for i in 1 .. 10 loop
    continue outer_loop when mod(i, 2) = 0;
    <<inner_loop>>
    for j in reverse 1 .. i loop
      exit outer_loop when j > 7;
      l_count := l_count + 1;
    end loop inner_loop;
  end loop outer_loop;
  l_key := l_names.first;
  while l_key is not null loop
    dbms_output.put_line(l_key || ' = ' || l_names(l_key));
    l_key := l_names.next(l_key);
  end loop;
  case
    when l_count > 10 then dbms_output.put_line('many');
    when l_count > 0 then dbms_output.put_line('some');
    else dbms_output.put_line('none');
  end case;
  if l_count = 0 then
    goto done;
  end if;
  execute immediate 'begin :x := f(:y); end;' using out l_count, in 'A';
  <<done>>
  null;
end;
/
