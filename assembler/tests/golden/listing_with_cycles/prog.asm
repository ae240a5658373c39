* Listing with the cycle column: every class, a page header and a long zmb.
        nam     demo
        opt     c
count   equ     100
        org     $8000
start:  ldaa    #$41
        staa    $10
        ldx     #table
        ldab    0,x
        addd    5,y
        ldy     table
        cpd     0,y
        clr     $1000
        asl     2,y
        bset    0,y $01
        brclr   4,x $80 start
        aby
        bne     start
        rts     ;done
        page
table   zmb     count
text    fcc     "Hi there"
        fdb     $1234,table
        fcb     1,2,300
        rmb     4
        fill    $aa,7
	ldaa	300,x
label
        end
