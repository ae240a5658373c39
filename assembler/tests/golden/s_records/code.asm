        org     $8000
        ldaa    #$41
        rts
        org     $9000
        fcc     /0123456789abcdefghijklmnopqrstuvwxyz0123/
        fcb     1
        rmb     4
        fcb     2
        org     $fffe
        fdb     $8000
