loop ldaa fwd1+fwd2
 bra loop
 bra far
 rmb 200
far nop
fwd1 equ 1
fwd2 equ 2
loop nop
 rest is ignored
