-- Reporting queries of the sales schema: functions declared in the WITH clause, a MODEL
-- clause for the forecast, flashback queries for the audit, and the loops of the nightly
-- job that reads them.
with
  function net_amount(p_gross in number, p_tax_rate in number) return number is
  begin
    return round(p_gross / (1 + p_tax_rate / 100), 2);
  end net_amount;
  function quarter_of(p_date in date) return varchar2 is
    l_quarter varchar2(7);
  begin
    l_quarter := to_char(p_date, 'YYYY') || '-Q' || to_char(p_date, 'Q');
    return l_quarter;
  end;
  monthly as (
    select trunc(s.sale_date, 'MM') as sale_month
         , s.region_id
         , sum(net_amount(s.gross_amount, s.tax_rate)) as net_total
      from sales s
     where s.sale_date >= add_months(trunc(sysdate, 'YYYY'), -12)
     group by trunc(s.sale_date, 'MM'), s.region_id
  )
select m.region_id, quarter_of(m.sale_month) as sale_quarter, sum(m.net_total) as net_total
  from monthly m
 group by m.region_id, quarter_of(m.sale_month)
 order by 1, 2
/

WITH FUNCTION initials(p_name IN VARCHAR2) RETURN VARCHAR2 IS
  BEGIN
    RETURN REGEXP_REPLACE(INITCAP(p_name), '[^A-Z]', NULL);
  END;
SELECT e.employee_id, initials(e.first_name || ' ' || e.last_name) short_name FROM employees e WHERE e.department_id = 50;

-- Forecast: next year's sales of each product as this year's grown by the trend of the
-- last two years.
SELECT country, product, year, sales
  FROM sales_view
 WHERE country IN ('Italy', 'Japan')
 MODEL
   PARTITION BY (country)
   DIMENSION BY (product, year)
   MEASURES (sales sales)
   RULES UPSERT SEQUENTIAL ORDER
   (
     sales['Bounce', 2025] = sales['Bounce', 2024] * 2 - sales['Bounce', 2023],
     sales['Y Box', 2025] = sales['Y Box', 2024],
     sales[ANY, 2026] = CASE WHEN sales[CV(product), 2025] > 0
                             THEN ROUND(sales[CV(product), 2025] * 1.05)
                             ELSE 0 END,
     sales['All_Products', FOR year FROM 2023 TO 2026 INCREMENT 1] =
       SUM(sales)[product <> 'All_Products', CV(year)]
   )
 ORDER BY country, product, year;

select region, month_no, amount, running
  from monthly_sales
 model return updated rows
   partition by (region)
   dimension by (month_no)
   measures (amount, 0 running)
   ignore nav
   rules iterate (12) until (previous(running[12]) = running[12])
   (
     running[any] order by month_no = nvl(running[cv(month_no) - 1], 0) + amount[cv(month_no)]
   );

-- Audit: an order as it stood an hour ago, as of a known SCN, and every version of it
-- since yesterday.
SELECT o.order_id, o.status, o.total
  FROM orders AS OF TIMESTAMP (SYSTIMESTAMP - INTERVAL '60' MINUTE) o
 WHERE o.order_id = :order_id;

select order_id, status from orders as of scn :audit_scn where customer_id = 17;

SELECT versions_startscn, versions_starttime, versions_endtime, versions_xid, versions_operation
     , order_id, status, total
  FROM orders
       VERSIONS BETWEEN TIMESTAMP SYSTIMESTAMP - INTERVAL '1' DAY AND SYSTIMESTAMP
 WHERE order_id = :order_id
 ORDER BY versions_startscn NULLS FIRST;

select versions_xid, versions_operation, status
  from orders versions between scn minvalue and maxvalue
 where order_id = 42;

-- The nightly job: labelled loops, CONTINUE and EXIT with conditions and labels.
CREATE OR REPLACE PROCEDURE close_quarter(p_quarter IN VARCHAR2) IS
  TYPE t_ids IS TABLE OF orders.order_id%TYPE;
  l_ids     t_ids;
  l_skipped PLS_INTEGER := 0;
  l_closed  PLS_INTEGER := 0;
  l_restore orders%ROWTYPE;
BEGIN
  <<regions>>
  FOR r IN (SELECT region_id FROM regions ORDER BY region_id) LOOP
    SELECT order_id BULK COLLECT INTO l_ids
      FROM orders
     WHERE region_id = r.region_id
       AND quarter = p_quarter;
    <<orders_of_region>>
    FOR i IN 1 .. l_ids.COUNT LOOP
      CONTINUE WHEN l_ids(i) IS NULL;
      CONTINUE regions WHEN l_skipped > 100;
      IF order_is_open(l_ids(i)) THEN
        l_skipped := l_skipped + 1;
        CONTINUE orders_of_region;
      END IF;
      EXIT regions WHEN l_closed >= 10000;
      UPDATE orders SET closed = 'Y' WHERE order_id = l_ids(i);
      l_closed := l_closed + 1;
    END LOOP orders_of_region;
  END LOOP regions;

  <<retry>>
  LOOP
    BEGIN
      SELECT * INTO l_restore FROM orders AS OF TIMESTAMP SYSTIMESTAMP - INTERVAL '5' MINUTE
       WHERE order_id = -1;
      EXIT retry;
    EXCEPTION
      WHEN NO_DATA_FOUND THEN
        EXIT;
    END;
  END LOOP retry;

  <<countdown>>
  WHILE l_closed > 0 LOOP
    l_closed := l_closed - 1000;
    CONTINUE countdown WHEN MOD(l_closed, 2) = 0;
    EXIT countdown WHEN l_closed < 5000;
  END LOOP countdown;
  dbms_output.put_line('closed ' || l_closed || ', skipped ' || l_skipped);
END close_quarter;
/
