        org     $8000
        bra     far
        ldaa    nowhere
        zmb     200
far     rts
