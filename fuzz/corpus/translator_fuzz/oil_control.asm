;Hold the oil at about 100 degrees by switching the heater
; The plant (IOparts/Kesmo, with "使用する") sends the oil temperature in whole
; degrees to the input port and takes the heater power in watts from the output port.
; Below the set point the heater runs at 150 W, from the set point on it is off, so
; the oil swings a few degrees around 100 (with the ambient temperature at 25).
; Run with external I/O on ("許可する") and the clock at "最速".
LOOP:   LD    &H1E        ; input port, the sensor byte
; CARRY: colder than the set point
        SUB   SETPT
        JPC   HEAT
        LD    OFF
        ST    &H1F        ; output port, heater off
; ACC = 1: Z clear, the jump is taken
        ADD   ONE
        JPNZ  LOOP
HEAT:   LD    FULL
        ST    &H1F        ; output port, heater on
; Z is still clear from SUB: the oil was colder, not equal
        JPNZ  LOOP
SETPT:  DB    100         ; set point in degrees
OFF:    DB    0
FULL:   DB    150         ; heater power in watts
ONE:    DB    1
