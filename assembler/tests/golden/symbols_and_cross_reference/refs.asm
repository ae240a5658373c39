; A symbol used on 24 lines besides its definition.
Zed     equ     $20
_mid    equ     3
buf     rmb     2
many    ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldaa    many
        ldx     #Zed+_mid*buf
        stx     buf
        bra     later
later   rts
        fdb     later,later
averyveryverylongname nop
