* EEPROM programmer, loaded into external RAM at $8000 by the RAM loader.
* Collects the user's S0/S1/S9 records (one reply per character pair) in a
* RAM image of the flash window $A000-$FFFF at $2000-$7FFF, then erases
* the AT29C512/010, writes all 192 pages with software data protection
* off, turns protection back on, verifies the window and reports: the done
* byte and a jump through the new reset vector, or NAK "2" and the address
* of the first byte that differs.

regs    equ     $1000
SCSR    equ     $2E
SCDR    equ     $2F

TDRE    equ     $80
TC      equ     $40
RDRF    equ     $20
RXERR   equ     $0E             ; OR, NF, FE

ACK     equ     $06
NAK     equ     $15
DONE    equ     $04

* Variables in internal RAM; the RAM loader that lived there is finished.
addr    equ     $00             ; record address, high byte first
cksum   equ     $02

bufbase equ     $2000           ; buffer byte at B is for flash address B + $8000
bufend  equ     $8000
bufofs  equ     $8000           ; flash address + bufofs = buffer address (16 bits)
window  equ     $A000
cmd1    equ     $D555           ; chip address $5555
cmd2    equ     $AAAA           ; chip address $2AAA
pagelen equ     128

        org     $8000

start   lds     #$00FF
        sei
        ldx     #bufbase        ; unwritten addresses are programmed as $FF
        ldaa    #$FF
fill    staa    0,x
        inx
        cpx     #bufend
        bne     fill
        ldx     #regs

* One record per turn; the ACK also answers the previous checksum pair.
record  jsr     sendack
        jsr     recv
        cmpa    #'S
        bne     fmterr
        jsr     recv
        cmpa    #'1
        beq     datarec
        cmpa    #'9
        beq     endrec
        cmpa    #'0
        bne     fmterr
        jsr     sumrec          ; header: checked, contents ignored
        bra     record

datarec clr     cksum
        jsr     sendack
        jsr     rhexsum         ; count
        tab
        decb
        decb                    ; address bytes done: data bytes + checksum left
        jsr     sendack
        jsr     rhexsum
        adda    #$80            ; high byte of bufofs: flash to buffer address
        staa    addr
        jsr     sendack
        jsr     rhexsum
        staa    addr+1
        ldy     addr
        dey
data    jsr     sendack
        jsr     rhexsum
        iny
        decb
        beq     sumtest         ; that byte was the checksum
        staa    0,y
        cmpa    0,y
        beq     data
        ldaa    #'2
        bra     errstop
sumtest jsr     cktest
        bra     record

fmterr  ldaa    #'1
* NAK and the code character, then stop until the board is reset.
errstop psha
        ldaa    #NAK
        jsr     send
        pula
        jsr     send
halt    bra     halt

endrec  jsr     sumrec
        jsr     sendack         ; answers the end record's last pair

* No input from here on.
        ldaa    #$10
        jsr     command         ; chip erase
        jsr     pgdelay
        jsr     delay
        ldaa    #$20
        jsr     command         ; protection off
        jsr     delay
        ldx     #window
        ldy     #window+bufofs
pages   jsr     loadpage
        jsr     pgdelay         ; the chip's write cycle
        cpx     #0              ; wrapped past $FFFF: all 192 pages written
        bne     pages

        ldaa    #$AA            ; protection on, with a page load of its own
        staa    cmd1
        ldaa    #$55
        staa    cmd2
        ldaa    #$A0
        staa    cmd1
        ldx     #cmd1&$FF80
        ldy     #cmd1&$FF80+bufofs
        jsr     loadpage
        jsr     pgdelay

        ldx     #window
        ldy     #window+bufofs
verify  ldaa    0,y
        cmpa    0,x
        bne     differs
vnext   iny
        inx
        bne     verify
        ldx     #regs
        ldaa    #DONE
        jsr     send            ; returns once the byte has left the line
        ldx     $FFFE
        jmp     0,x             ; the new program's reset vector

* While EEON is set the internal EEPROM hides $B600-$B7FF from reads.
differs cpx     #$B600
        blo     vfail
        cpx     #$B800
        bhs     vfail
        ldx     #$B800
        ldy     #$B800+bufofs
        bra     verify
vfail   stx     addr
        ldx     #regs
        ldaa    #NAK
        jsr     send
        ldaa    #'2
        jsr     send
        ldaa    addr
        jsr     sendhex
        ldaa    addr+1
        jsr     sendhex
        jmp     halt

* 128 bytes from the buffer at Y to the flash at X, back to back (21 E
* cycles a byte, well inside the chip's 150 us byte-load window).
loadpage ldab   #pagelen
ldloop  ldaa    0,y
        staa    0,x
        inx
        iny
        decb
        bne     ldloop
        rts

* The chip's six-byte command with A as its last byte.
command ldab    #$AA
        stab    cmd1
        ldab    #$55
        stab    cmd2
        ldab    #$80
        stab    cmd1
        ldab    #$AA
        stab    cmd1
        ldab    #$55
        stab    cmd2
        staa    cmd1
        rts

* Header and end records: count, then count bytes, all summed.
sumrec  clr     cksum
        jsr     sendack
        jsr     rhexsum
        tab
sumloop jsr     sendack
        jsr     rhexsum
        decb
        bne     sumloop
* Count, address, data and checksum add up to $FF in a good record.
cktest  ldaa    cksum
        cmpa    #$FF
        bne     ckerr
        rts
ckerr   ldaa    #'3
        jmp     errstop

sendack ldaa    #ACK
* Waits until the byte is completely sent.
send    brclr   SCSR,x TDRE send
        staa    SCDR,x
sendwt  brclr   SCSR,x TC sendwt
        rts

* A character whose frame was overrun, noisy or broken counts as $00. The
* error flags are taken from the same status read that saw RDRF: the data
* read clears them.
recv    ldaa    SCSR,x
        bita    #RDRF
        beq     recv
        bita    #RXERR
        bne     rxerr
        ldaa    SCDR,x
        rts
rxerr   ldaa    SCDR,x
        clra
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
        adda    cksum
        staa    cksum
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

* A as two upper-case hex digits, high digit first.
sendhex psha
        lsra
        lsra
        lsra
        lsra
        bsr     sendnib
        pula
        anda    #$0F
sendnib adda    #'0
        cmpa    #'9
        bls     sendit
        adda    #7
sendit  jmp     send

* A sector's write cycle starts only when the chip's byte-load window (150 us)
* has closed after the last byte: wait that out (180 us), then the 10 ms cycle.
pgdelay pshx
        ldx     #60
pgwait  dex
        bne     pgwait
        pulx
* 10 ms at E = 2 MHz: 3334 turns of 6 cycles.
delay   pshx
        ldx     #3334
dloop   dex
        bne     dloop
        pulx
        rts
