* Bootstrap ROM of the simulated 68HC11A1, mapped at $BF40-$BFFF in the special modes
* while HPRIO.RBOOT is set.
*
* Sets up the SCI at 7812 baud and sends a break. The first character decides:
* $00 (a break) starts the internal EEPROM at $B600; $FF means the host talks at
* 7812 baud; anything else is a $FF sent at 1200 baud (it arrives as $E0 or $C0),
* so the SCI changes to 1200 baud. Then exactly 256 bytes go into RAM $0000-$00FF,
* each echoed as it arrives, and the program starts at $0000.

regs    equ     $1000
SPCR    equ     $28
BAUD    equ     $2B
SCCR2   equ     $2D
SCSR    equ     $2E
SCDR    equ     $2F

RDRF    equ     $20
DWOM    equ     $20
SBK     equ     $01

        org     $BF40

boot    lds     #$00FF
        ldx     #regs
        bset    SPCR,x DWOM     ; port D wired-or
        ldaa    #$22            ; E/(16*4*4): 7812 baud
        staa    BAUD,x
        ldaa    #$0C            ; transmitter and receiver on: a preamble goes out
        staa    SCCR2,x
        bset    SCCR2,x SBK     ; one break character after it
        bclr    SCCR2,x SBK

first   brclr   SCSR,x RDRF first
        ldaa    SCDR,x          ; the first character is not echoed
        bne     notbrk
        jmp     $B600
notbrk  cmpa    #$FF
        beq     load
        ldaa    #$33            ; E/(16*13*8): 1200 baud
        staa    BAUD,x

load    ldy     #$0000
next    brclr   SCSR,x RDRF next
        ldaa    SCDR,x
        staa    0,y
        staa    SCDR,x          ; echo: one character in takes as long as one out
        iny
        cpy     #$0100
        bne     next
        jmp     $0000

* Vectors: each points at a three-byte pseudo-vector in RAM, where a program puts a JMP.
        org     $BFD6
        fdb     $00C4           ; SCI
        fdb     $00C7           ; SPI
        fdb     $00CA           ; pulse accumulator input edge
        fdb     $00CD           ; pulse accumulator overflow
        fdb     $00D0           ; timer overflow
        fdb     $00D3           ; TOC5
        fdb     $00D6           ; TOC4
        fdb     $00D9           ; TOC3
        fdb     $00DC           ; TOC2
        fdb     $00DF           ; TOC1
        fdb     $00E2           ; TIC3
        fdb     $00E5           ; TIC2
        fdb     $00E8           ; TIC1
        fdb     $00EB           ; real-time interrupt
        fdb     $00EE           ; IRQ
        fdb     $00F1           ; XIRQ
        fdb     $00F4           ; SWI
        fdb     $00F7           ; illegal opcode
        fdb     $00FA           ; COP failure
        fdb     $00FD           ; clock monitor failure
        fdb     boot            ; reset
