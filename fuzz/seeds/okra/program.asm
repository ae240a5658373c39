* a small program with every kind of line
        opt     c
count   equ     10
.start: org     $8000
start   lds     #$00ff
        ldx     #table
loop    ldaa    0,x
        staa    buffer
        bset    $10 $80
        brclr   4,y $01 loop
        inx
        cpx     #table+count
        bne     loop
        jsr     sub
        bra     done
sub     ldd     >value
        addd    #1
        std     <value
        rts
done    jmp     done
table   fcb     1,2,3,$1ff,-1
words   fdb     $1234,fwd,*
text    fcc     /hello/
buffer  rmb     4
        zmb     3
        fill    $ff,2
value   fdb     0
fwd     equ     $20
        page
        end
