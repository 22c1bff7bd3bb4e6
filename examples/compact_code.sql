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
create or replace type body point_t as member function dist(o point_t) return number is d number; begin d := sqrt(power(x - o.x, 2) + power(y - o.y, 2)); return d; end dist; static function origin return point_t is begin return point_t(0, 0); end origin; end;
/
