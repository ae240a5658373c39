* RAM loader: a 256-byte bootstrap image for internal RAM $0000-$00FF.
* Leaves special bootstrap mode for normal expanded mode, raises the line
* to 9600 baud and takes S1/S9 records in character pairs, one reply per
* pair. Data goes where the record says; a good S9 record starts $8000.
* Variables sit right behind the code, the stack grows down from $00FF.

regs    equ     $1000
BAUD    equ     $2B
SCSR    equ     $2E
SCDR    equ     $2F
HPRIO   equ     $3C

TDRE    equ     $80
RDRF    equ     $20

ACK     equ     $06
NAK     equ     $15

        org     $0000

start   lds     #$00FF
        ldx     #regs
        ldaa    #$B5            ; normal expanded mode: external RAM at $8000
        staa    HPRIO,x
        ldaa    #$30            ; E/(16*13): 9600 baud, at once
        staa    BAUD,x

* One record per turn; the ACK also answers the previous checksum pair.
record  jsr     <sendack
        jsr     <recv
        cmpa    #'S
        bne     fmterr
        jsr     <recv
        cmpa    #'9
        beq     endrec
        cmpa    #'1
        bne     fmterr
        clr     cksum
        jsr     <sendack
        jsr     <rhexsum        ; count
        tab
        decb
        decb                    ; address bytes done: data bytes + checksum left
        jsr     <sendack
        jsr     <rhexsum
        staa    <addr
        jsr     <sendack
        jsr     <rhexsum
        staa    <addr+1
        ldy     <addr
        dey
data    jsr     <sendack
        jsr     <rhexsum
        iny
        decb
        beq     sumtest         ; that byte was the checksum
        staa    0,y
        cmpa    0,y
        beq     data
        ldaa    #'2
        bra     errstop

sumtest ldaa    <cksum
        cmpa    #$FF
        beq     record
        bra     ckerr

* End record: only summed; its address is not used.
endrec  clr     cksum
        jsr     <sendack
        jsr     <rhexsum
        tab
endloop jsr     <sendack
        jsr     <rhexsum
        decb
        bne     endloop
        ldaa    <cksum
        cmpa    #$FF
        bne     ckerr
        jmp     $8000           ; the programmer's first ACK answers the last pair

fmterr  ldaa    #'1
        bra     errstop
ckerr   ldaa    #'3
* NAK and the code character, then stop until the board is reset.
errstop psha
        ldaa    #NAK
        jsr     <send
        pula
        jsr     <send
halt    bra     halt

sendack ldaa    #ACK
send    brclr   SCSR,x TDRE send
        staa    SCDR,x
        rts

recv    brclr   SCSR,x RDRF recv
        ldaa    SCDR,x
        rts

* Two hex digits into A, added to the checksum; B is kept.
rhexsum pshb
        bsr     recv
        bsr     hexval
        asla
        asla
        asla
        asla
        tab
        bsr     recv
        bsr     hexval
        aba
        pulb
        psha
        adda    <cksum
        staa    <cksum
        pula
        rts

* "0"-"9" and "A"-"F" to 0-15; any other code comes back unchanged.
hexval  cmpa    #'0
        blt     hexdone
        cmpa    #'9
        ble     hexlow
        cmpa    #'A
        blt     hexdone
        cmpa    #'F
        bgt     hexdone
        adda    #9
hexlow  anda    #$0F
hexdone rts

* Variables: $FF as sent, written before they are read.
addr    fcb     $FF,$FF
cksum   fcb     $FF
