#define abcd x
#define b f(1)
#define f(x) [x]
create or replace package body app."Pkg" wrapped 
a000000
b
abcd
abcd
b
1d3 f0
Zm9vYmFy+b/Xy/*Qz==
1it's "x:
/
create package wrapped is
  v number := b;
end wrapped;
/
