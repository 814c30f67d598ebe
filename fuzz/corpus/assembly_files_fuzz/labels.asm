;Labels in letter cases, full-width and accented
ｌｏｏｐ:  ld  ＤＡＴＡ
Über:   add über
        jpnz ＬＯＯＰ
        halt
ＤＡＴＡ: db  2.5
ΑΛΦΑ:   db  &h1f
        st  αλφα
