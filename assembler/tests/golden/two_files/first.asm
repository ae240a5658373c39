        org     $8000
main    jsr     sub
        bra     main
        fcb     1,2,3
