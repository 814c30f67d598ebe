;typos: every kind of mark
        LD    COUNT
LOOP:   ST    &H1F    ; 出力
        SUBB  ONE
        JPNZ  LOOP ; back
        ADD   300
あ: B: HALT
        ADD 5 ; note: a colon here
	JPC   NOWHERE
COUNT:  DB    5
ONE:    DB    1
