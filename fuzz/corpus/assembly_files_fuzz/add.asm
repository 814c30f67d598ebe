;Add two numbers from memory
; ACC = A + B; the sum is kept in SUM and shown on the output port.
        LD    A
        ADD   B
        ST    SUM
        ST    &H1F
        HALT
A:      DB    25
B:      DB    17
SUM:    DB    0
