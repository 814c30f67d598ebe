;﻿;保存したエデ  1
       ADD
     
LD 5
HALT
