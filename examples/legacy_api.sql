create or replace package legacy_api
  authid definer
is
  pragma serially_reusable;
  subtype t_name is varchar2(100 char);
  subtype t_flag is pls_integer range 0 .. 1 not null;
  e_locked exception;
  pragma exception_init(e_locked, -54);
  e_custom exception;
  pragma exception_init(e_custom, -20001);
  type t_ids is table of number index by pls_integer;
  type t_point is record (x number := 0, y number := 0);
  function distance(p_a in t_point, p_b in t_point) return number deterministic parallel_enable;
  pragma restrict_references(distance, wnds, wnps, rnds, rnps);
  procedure process(p_ids in out nocopy t_ids, p_flag in t_flag default 0);
  function java_version return varchar2
    as language java name 'java.lang.System.getProperty(java.lang.String) return java.lang.String';
end legacy_api;
/

create or replace package body legacy_api is
  pragma serially_reusable;

  procedure helper(p_id in number);  -- forward declaration

  function distance(p_a in t_point, p_b in t_point) return number deterministic parallel_enable is
    pragma udf;
  begin
    return sqrt(power(p_b.x - p_a.x, 2) + (p_b.y - p_a.y) ** 2);
  end distance;

  procedure process(p_ids in out nocopy t_ids, p_flag in t_flag default 0) is
    l_done  t_ids;
    l_names sys.odcivarchar2list := sys.odcivarchar2list('a', 'b');
    l_point t_point := t_point(x => 1, y => 2);
    l_total number := 0;

    function local_sum(p_list in t_ids) return number is
      l_sum number := 0;
    begin
      for i in indices of p_list loop
        l_sum := l_sum + p_list(i);
      end loop;
      return l_sum;
    end local_sum;
  begin
    if p_ids.count = 0 or p_ids is null then
      return;
    elsif p_ids.count != 1 and p_ids.count ^= 2 and p_ids.count ~= 3 and p_ids.count <> 4 then
      pragma inline(helper, 'YES');
      helper(p_ids(p_ids.first));
    end if;

    forall i in indices of p_ids between 1 and 100
      update items set processed = 'Y' where id = p_ids(i)
      returning id bulk collect into l_done;

    forall i in values of l_done
      delete from queue where item_id = l_done(i);

    for r in (select column_value as name from table(l_names) where column_value member of l_names) loop
      l_total := l_total + length(r.name);
    end loop;

    l_total := l_total + 1e-3 + .5d + 2f + binary_double_infinity * 0;

    begin
      savepoint sp;
      helper(-1);
    exception
      when e_locked or e_custom then
        rollback to sp;
      when no_data_found then
        null;
    end;

    execute immediate q'[select count(*) from items where name like 'x%']' into l_total;
    execute immediate 'update items set flag = :1 where id = :2' using p_flag, p_ids(1);

    declare
      l_inner number := treat(l_point as t_point).x;
    begin
      l_total := case
                   when l_inner > 0 then
                     case when l_inner > 10 then 2 else 1 end
                   when l_inner < 0 then -1
                   else 0
                 end;
    end;
  exception
    when others then
      raise_application_error(-20001, 'process failed: ' || sqlerrm, true);
  end process;

  procedure helper(p_id in number) is
  begin
    if not regexp_like(to_char(p_id), '^[[:digit:]]+$') then
      raise e_custom;
    end if;
  end helper;
end legacy_api;
/
show errors package body legacy_api

create or replace type body app.shape_t as
  constructor function shape_t(p_name varchar2) return self as result is
  begin
    self.name := p_name;
    return;
  end;

  member function area return number is
  begin
    return 0;
  end area;

  map member function sort_key return number is
  begin
    return self.area();
  end sort_key;

  static function unit return shape_t is
  begin
    return shape_t('unit');
  end unit;
end;
/

create or replace trigger items_biu
  before insert or update of name, price on items
  for each row
  when (new.price > 0 or old.price is null)
  follows items_audit
  disable
begin
  :new.name := upper(:new.name);
  :new.updated_at := systimestamp at time zone 'UTC';
end items_biu;
/

alter trigger items_biu enable;
alter package legacy_api compile body;
drop package legacy_api_old;

select cast(multiset(select id from items where price > 10) as sys.odcinumberlist) ids,
       (select count(*) from table(sys.odcinumberlist(1, 2, 3))) cnt
  from dual
 where sys.odcinumberlist(1) submultiset of sys.odcinumberlist(1, 2)
   and 5 between 1 and 10
   and 'a' not in ('b', 'c')
   and exists (select 1 from items i where i.id = 1);
