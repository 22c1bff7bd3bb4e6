select a
















































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































































-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

-- c

from dual;
