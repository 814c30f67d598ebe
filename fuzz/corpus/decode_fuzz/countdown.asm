;Count down from 5 to 0 on the output port
; SUB sets Z when the count reaches zero; JPNZ jumps back until then.
        LD    COUNT
LOOP:   ST    &H1F
        SUB   ONE
        JPNZ  LOOP
        ST    &H1F
        HALT
COUNT:  DB    5
ONE:    DB    1
