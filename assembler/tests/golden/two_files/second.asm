* the second file: line numbers start again
sub     ldaa    #1
        ldab    value
        rts
value   equ     5
        fcb     $1ff
        ldaa    5,q
