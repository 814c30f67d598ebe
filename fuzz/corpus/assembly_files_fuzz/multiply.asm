;Multiply X by Y by shift and add
; Each round shifts the lowest bit of Y into CARRY; when it is 1, X is added to
; the product P. X doubles every round; the rounds end when Y is used up.
; The machine has no unconditional jump: NAND ZERO always gives FFH, so Z is
; clear and the JPNZ after it always jumps.
LOOP:   LD    Y
        SHIFT 31        ; 1FH shifts right, the low bit goes to CARRY
        ST    Y
        JPC   ADDX
NEXT:   LD    X
        SHIFT 0         ; any other address shifts left
        ST    X
        LD    Y
        ADD   ZERO
        JPNZ  LOOP
        LD    P
        ST    &H1F
        HALT
ADDX:   LD    P
        ADD   X
        ST    P
        NAND  ZERO
        JPNZ  NEXT
X:      DB    13
Y:      DB    11
P:      DB    0
ZERO:   DB    0
