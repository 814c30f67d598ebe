;Echo the input port on the output port
; LD 1EH reads the input port, ST 1FH writes the output port. ADD ZERO sets Z
; from the byte read, so the loop runs until the input is 0.
LOOP:   LD    &H1E
        ST    &H1F
        ADD   ZERO
        JPNZ  LOOP
        HALT
ZERO:   DB    0
