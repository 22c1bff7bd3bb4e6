#define tbs users
#define f(x) [x]
create or replace and compile java source named "Q" as
class Q { /* it's
/
*/ String tbs = "#if"; }
/
create mle module m language javascript as
export class C { #n = 0; get n() { return this.#n; } } // don't
/
DOC
  tbs isn't f(1) here
#
select f(f(f(tbs))) from dual;
