;Echo the key held on the I/O pad on its two digits
; The pad (IOparts/Lunip) drives the input port with the code of the key held down,
; 80H to 8FH for the digits and 90H to E0H for the function keys, 00H when none is.
; Bit 7 says that a key is down: SHIFT moves it into CARRY. The code is then written
; to the output port, which the pad shows; the digits keep the last key shown.
; Run with external I/O on ("許可する") and the clock at "最速".
POLL:   LD    &H1E        ; input port, the key byte
        ST    KEY
        SHIFT 0           ; left shift, CARRY = bit 7
        JPC   SHOW
; ACC is even after the shift, so ACC + 1 is not zero: Z clear, the jump is taken
        ADD   ONE
        JPNZ  POLL
SHOW:   LD    KEY
        ST    &H1F        ; output port, the pad's digits
; A key code is 80H or more: Z clear, the jump is taken
        ADD   ZERO
        JPNZ  POLL
KEY:    DB    0
ONE:    DB    1
ZERO:   DB    0
