-- Code as generators and hurried hands write it: many statements to a line.
create or replace procedure log_totals(p_run in number) is v_total number := 0; v_count pls_integer := 0; v_name varchar2(30) := 'x;y'; begin v_total := 0; v_count := 0; for r in (select amount, name from ledger where run_id = p_run) loop v_total := v_total + r.amount; v_count := v_count + 1; if r.amount > 100 then v_name := r.name; elsif r.amount < 0 then v_name := 'neg'; else null; end if; end loop; dbms_output.put_line('total ' || v_total); dbms_output.put_line(q'[count; ]' || v_count); end log_totals;
/
begin x := 1; y := 2; z := x + y; update t set a = 1 where b = 2; delete from t where c = 3; commit; x := 4; y := 5; z := 6; w := 7; v := 8; u := 9; s := 10; r := 11; q := 12; p := 13; end;
/
declare a number; b number; c varchar2(10); begin a := 1; b := 2; c := 'three'; if a = 1 then b := 3; end if; case a when 1 then b := 4; when 2 then b := 5; else b := 6; end case; while a < 10 loop a := a + 1; end loop; <<done>> null; end;
/
create or replace package body compact_pkg as procedure p1 is begin null; end p1; function f1(x number) return number is begin return x * 2; end f1; procedure p2(a in out number) is begin a := f1(a); p1; a := a + 1; a := a - 1; a := a * 3; end p2; end compact_pkg;
/
begin insert into t (a, b) values (1, 'one'); insert into t (a, b) values (2, 'two'); insert into t (a, b) values (3, 'three'); insert into t (a, b) values (4, 'four'); /* done */ commit; end;
/
select 1 from dual; select 2 from dual; select 3 from dual; select 4 from dual; select 5 from dual; select 6 from dual;
begin a := 1; -- a remark at the end
b := 2; c := 3; d := 4; e := 5; f := 6; g := 7; h := 8; i := 9; j := 10; k := 11; l := 12; m := 13; n := 14; o := 15; end;
/
begin a := 1; b := 2; c := 3; d := 4; e := 5; f := 6; g := 7; h := 8; declare z number := 0; begin z := a + b; a := z; end; i := 9; j := 10; k := 11; end;
/
begin
  if a > 0 then declare w number := a; begin b := w; end; end if;
end;
/
create or replace type body point_t as member function dist(o point_t) return number is d number; begin d := sqrt(power(x - o.x, 2) + power(y - o.y, 2)); return d; end dist; static function origin return point_t is begin return point_t(0, 0); end origin; end;
/
-- Lines joined in a package body, whose column limit parts an aligned group that is then formed again.
create or replace package body pkg_173 is
function process_205(p_id in number) return number is l_count   pls_integer := 0; begin select id bulk collect into l_ids from ( select id, row_number() over (partition by status order by description desc) rn from orders) where rn <= c_batch_size; case p_mode when 'FULL' then for r in c_rows loop l_text := case when l_count = 0 then 'none' when l_count < 19 then 'few' else 'many: ' || to_char(l_count) end; end loop; end case; end process_205;
procedure load_428(p_id in number, p_mode in varchar2 default 'FULL') is l_count   pls_integer := 0; begin merge into stock_moves d using (select id, status from order_lines_stage where batch_id = p_id) s on (d.id = s.id) when matched then update set d.status = 'MERGED' when not matched then insert (id, status) values (s.id, 'NEW'); for r in c_rows loop if l_count > 4 then null;
elsif p_mode = 'FULL' then forall i in 1 .. l_ids.count delete from payments where id = l_ids(i); end if; end loop;
l_total := nvl(l_total, 0) + greatest(l_count, 1) * 15; case p_mode when 'FULL' then if l_count > 6 then null;
elsif p_mode = 'FULL' then select count(*), sum(amount) into l_count, l_total from products t where t.unit_price = p_id and t.status in ('OPEN', 'HELD'); end if; else l_count := 0; end case; end load_428;
end pkg_173;/
