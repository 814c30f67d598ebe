;Add two numbers from memory
; ACC = A + B; the sum is kept in SUM and shown on the output po 
rt.    A
        ADD аяљъ        ST    SUM
        ST    &H1F
 $      HALT
A:   um is kept in SUM and shown on the output port.
        LD    A
        ADD аяљъ        ST    SUM
        ST    &H1F
 0      HAT
A:      DB    25
B:      DB    17
SUM:    DB    0   DB    25
A:      DB    17
SB    17
SUM:    DB    0
