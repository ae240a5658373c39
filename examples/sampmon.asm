* SAMPMON: a small monitor for the KORVENA-SBC, in the flash at $A000.
* Talks at 9600 baud, 8N1. Commands, one a line (upper or lower case):
*   D [addr]   dump 64 bytes from addr (hex), or on from the last dump
*   E text     echo the text back
*   ?          list the commands
* Assemble with: okra sampmon.asm    Download with: morvelin sampmon.s19 /2

regs    equ     $1000
BAUD    equ     $2B
SCCR1   equ     $2C
SCCR2   equ     $2D
SCSR    equ     $2E
SCDR    equ     $2F

TDRE    equ     $80
RDRF    equ     $20

CR      equ     $0D
LF      equ     $0A
BS      equ     $08
DEL     equ     $7F
LINEMAX equ     40

* Variables in internal RAM.
value   equ     $00             ; hex number being read
ndig    equ     $02             ; its digit count
dumpat  equ     $03             ; next address to dump
rows    equ     $05
linebuf equ     $10             ; LINEMAX characters and a zero

        org     $A000

reset   lds     #$00FF
        sei
        ldx     #regs
        ldaa    #$30            ; 9600 baud at E = 2 MHz
        staa    BAUD,x
        clr     SCCR1,x         ; 8 data bits
        ldaa    #$0C            ; transmitter and receiver on
        staa    SCCR2,x
        ldd     #$A000
        std     dumpat
        ldy     #greeting
        jsr     puts
        ldy     #helptxt
        jsr     puts

prompt  ldy     #prompts
        jsr     puts
        jsr     getline
        ldy     #linebuf
        jsr     skipbl
        ldaa    0,y
        beq     prompt          ; empty line
        iny
        cmpa    #'?
        beq     help
        anda    #$DF            ; lower case to upper case
        cmpa    #'D
        beq     dump
        cmpa    #'E
        beq     echo
        ldy     #what
        jsr     puts
        bra     prompt

help    ldy     #helptxt
        jsr     puts
        bra     prompt

echo    jsr     skipbl
        jsr     puts
        jsr     crlf
        bra     prompt

* Four rows of sixteen bytes: "A000: 86 30 ..."
dump    jsr     gethex
        tst     ndig
        beq     dfrom
        std     dumpat
dfrom   ldx     dumpat
        ldaa    #4
        staa    rows
drow    pshx
        pula
        pulb
        jsr     puthexw
        ldaa    #':
        jsr     putc
        ldab    #16
dbyte   ldaa    #$20
        jsr     putc
        ldaa    0,x
        jsr     puthex
        inx
        decb
        bne     dbyte
        jsr     crlf
        dec     rows
        bne     drow
        stx     dumpat
        jmp     prompt

* Reads a line into linebuf with echo and simple editing; ends at CR.
getline ldy     #linebuf
        clrb
glnext  jsr     getc
        cmpa    #CR
        beq     gldone
        cmpa    #LF
        beq     glnext
        cmpa    #BS
        beq     glback
        cmpa    #DEL
        beq     glback
        cmpa    #$20
        blo     glnext          ; other control characters
        cmpb    #LINEMAX
        beq     glnext          ; full
        staa    0,y
        iny
        incb
        jsr     putc
        bra     glnext
glback  tstb
        beq     glnext
        dey
        decb
        ldaa    #BS
        jsr     putc
        ldaa    #$20
        jsr     putc
        ldaa    #BS
        jsr     putc
        bra     glnext
gldone  clr     0,y
        jmp     crlf

skipbl  ldaa    0,y
        cmpa    #$20
        bne     sbdone
        iny
        bra     skipbl
sbdone  rts

* Up to four hex digits at Y into D; ndig says how many were read.
gethex  bsr     skipbl
        clra
        clrb
        std     value
        staa    ndig
ghnext  ldaa    0,y
        bsr     hexval
        bcs     ghdone
        ldab    #4
ghshift asl     value+1
        rol     value
        decb
        bne     ghshift
        oraa    value+1
        staa    value+1
        inc     ndig
        iny
        bra     ghnext
ghdone  ldd     value
        rts

* A hex digit in either case to 0-15 with C clear; C set for anything else.
hexval  cmpa    #'0
        blo     hvnot
        cmpa    #'9
        bls     hvdig
        anda    #$DF
        cmpa    #'A
        blo     hvnot
        cmpa    #'F
        bhi     hvnot
        suba    #7
hvdig   suba    #'0
        clc
        rts
hvnot   sec
        rts

puthexw pshb
        bsr     puthex
        pula
puthex  psha
        lsra
        lsra
        lsra
        lsra
        bsr     putnib
        pula
        anda    #$0F
putnib  adda    #'0
        cmpa    #'9
        bls     putc
        adda    #7
* Sends A; B, X and Y are kept.
putc    psha
pcwait  ldaa    regs+SCSR
        bita    #TDRE
        beq     pcwait
        pula
        staa    regs+SCDR
        rts

getc    ldaa    regs+SCSR
        bita    #RDRF
        beq     getc
        ldaa    regs+SCDR
        rts

crlf    ldaa    #CR
        bsr     putc
        ldaa    #LF
        bra     putc

* The zero-terminated text at Y.
puts    ldaa    0,y
        beq     psdone
        bsr     putc
        iny
        bra     puts
psdone  rts

greeting fcb    CR,LF
        fcc     "KORVENA-SBC sample monitor 1.0 at $A000"
        fcb     CR,LF,0
helptxt fcc     "Commands: D [addr] dump, E text echo, ? help"
        fcb     CR,LF,0
prompts fcc     "> "
        fcb     0
what    fcc     "What? Type ? for help."
        fcb     CR,LF,0

        org     $FFFE
        fdb     reset
