;入力ポートを出力ポートへ写す
; 0 が来るまで繰り返す
ループ: LD &H1E
        ST &H1F
        ADD ゼロ
        JPNZ ループ
        HALT
ゼロ:   DB 0
