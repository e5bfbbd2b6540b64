/* Start-up of a .COM program: stack, recorded segment values, cleared static
   data, the program proper, and the exit through DOS with its code. */
    .code16gcc
    .section .startup, "ax"
    .globl _start
_start:
    cld
    movw %cs, %ax               /* a .COM starts with CS = DS = ES = SS = PSP */
    movw %ax, psp_segment
    movw 2, %bx                 /* PSP:0002h, the segment just past our memory block */
    subw %ax, %bx
    cmpw $0x1000, %bx
    jae 1f
    shlw $4, %bx
    jmp 2f
1:  movw $0xFFF0, %bx
2:  cmpw $__stack_limit, %bx
    jae 5f
    movw $no_room, %dx          /* too little memory for data and stack */
    movb $0x09, %ah
    int $0x21
    movw $0x4C02, %ax
    int $0x21
5:  cli
    movzwl %bx, %esp            /* 32-bit addressing through ESP needs its upper half clear */
    sti
    movw %bx, data_segment_top
    movl $__bss_start, %edi
3:  cmpl $__bss_end, %edi
    jae 4f
    movb $0, (%edi)
    incl %edi
    jmp 3b
4:  xorl %ebp, %ebp
    calll program_entry
    movb $0x4C, %ah
    int $0x21

no_room: .ascii "Not enough memory\r\n$"

    .data
    .globl psp_segment, data_segment_top
    .balign 2
psp_segment:      .word 0
data_segment_top: .word 0

    .section .note.GNU-stack, "", @progbits
