; two words that are no instructions, and a label never defined
LD X
FOO 3
HALT: FF
