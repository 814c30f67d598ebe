;保存したエディタがBOMを付けた
LD 5
HALT
