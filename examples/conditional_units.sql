create or replace package body app.cc_edge is
  $if $$debug_on $then
  g_trace boolean := true;
  $else
  g_trace boolean := false;
  $end

  c_unit constant varchar2(128) := $$plsql_unit;
  c_line constant pls_integer := $$plsql_line;

  procedure log(p_text in varchar2) is
  begin
    $if dbms_db_version.ver_le_12_1 $then
      dbms_output.put_line(p_text);
    $elsif dbms_db_version.version = 18 $then
      dbms_output.put_line('18: ' || p_text);
    $else
      $if $$debug_on $then
        dbms_output.put_line(c_unit || ':' || c_line || ' ' || p_text);
      $end
      null;
    $end
  end log;

  function delete(p_id in number) return boolean is
  begin
    delete from items where id = p_id;
    return sql%rowcount > 0;
  end delete;

  function exists(p_id in number) return boolean is
    l_count pls_integer;
  begin
    select count(*) into l_count from items where id = p_id;
    return l_count > 0;
  end exists;

  procedure update(p_id in number, p_name in varchar2) is
  begin
    update items set name = p_name where id = p_id;
  end update;

  function calc(a in number, b in number) return number is
    l_result number;
  begin
    l_result := a -
                b;
    l_result := l_result * 2 -
      1;
    return l_result;
  end calc;

  procedure quotes is
    l_text varchar2(200);
  begin
    l_text := q'<it's a <tag> here>';
    l_text := q'[with ] bracket]' || q'{brace's}' || nq'!bang's!';
    l_text := 'it''s' || '' || '--not a comment' || '/* nor this */';
    l_text := "Mixed Case Name"."Col" || chr(10);
    /* a comment with -- inside
       and a 'quote */
    -- a comment with /* inside
    log(l_text); -- trailing /* comment
  end quotes;

  $if $$debug_on $then
  procedure dump is
  begin
    $error 'dump is for debugging only: ' || $$plsql_unit $end
  end dump;
  $end
end cc_edge;
/
select a -
       b as diff
  from dual;
