;Every kind of error the translator lists
START: LOAD VALUE
       MOVE  1
       ADD   256
       SUB   -1
A: B: ST 1F
       JPC   NOWHERE
       JPNZ  start ; a comment after a label
ONLY:
VALUE: DB &HFF
