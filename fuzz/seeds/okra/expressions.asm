 fcb 10h+1,101b,17q,0ffh,$FF,%101,@17
 fcb 0ff,19q,12ab3
 fdb -5+1,5*-1,--5,2+3*4,7%%10,'A',1{4+1
 fdb 100/0,7%0,1{16,-32768/-1,$8000}20
 fdb ffh,<$1ff,>2
 ldaa 5,z
 ldaa 300,x
 staa #1
 rts;done
 opt list
 opt cre
lab:: nop
1bad nop
