* Internal EEPROM disable image: a 256-byte bootstrap image that clears
* CONFIG's EEON bit unless it is clear already, then answers ACK and the
* done byte at the bootstrap firmware's rate and stops. The other CONFIG
* bits are written back as they were read. The change shows after a reset.

regs    equ     $1000
SCSR    equ     $2E
SCDR    equ     $2F
PPROG   equ     $3B
CONFIG  equ     $3F

TDRE    equ     $80
EEON    equ     $01

ACK     equ     $06
DONE    equ     $04

        org     $0000

start   lds     #$00FF
        ldx     #regs
        brclr   CONFIG,x EEON answer    ; already off: nothing to write
        ldab    CONFIG,x
        andb    #$FE                    ; the new value: EEON clear
        ldaa    #$06                    ; ERASE|EELAT: bulk erase, CONFIG included
        staa    PPROG,x
        staa    CONFIG,x                ; the data of an erase write does not matter
        ldaa    #$07                    ; EPGM on: erase runs
        staa    PPROG,x
        jsr     <delay
        ldaa    #$02                    ; EELAT: latch the new value
        staa    PPROG,x
        stab    CONFIG,x
        ldaa    #$03                    ; EPGM on: programming runs
        staa    PPROG,x
        jsr     <delay
answer  ldaa    #ACK
        jsr     <send
        ldaa    #DONE
        jsr     <send
halt    bra     halt

send    brclr   SCSR,x TDRE send
        staa    SCDR,x
        rts

* 10 ms at E = 2 MHz (3334 turns of 6 cycles), then programming voltage off.
delay   pshx
        ldx     #3334
dloop   dex
        bne     dloop
        pulx
        clr     PPROG,x
        rts
