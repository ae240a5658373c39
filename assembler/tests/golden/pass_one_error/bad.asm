        org     $8000
        ldaa    #1
        blah    2
dup     nop
dup     nop
        ldaa    0ff
        fcc     /abc
