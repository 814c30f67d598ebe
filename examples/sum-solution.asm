; the sum of two input values: the teacher's reference solution
        LD    &H1E
        ST    A
        LD    &H1E
        ADD   A
        ST    &H1F
        HALT
A:      DB    0
