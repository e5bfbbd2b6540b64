/* The register-level requests: INT 21h from a register block, BIOS interrupts
   from four words, the segment registers, and copies between segments. */
    .code16gcc
    .text

/* int call_dos(RegisterBlock* registers)
   Block words by offset: ax 0, bx 2, cx 4, dx 6, si 8, di 10, ds 12, es 14. */
    .globl call_dos
call_dos:
    pushl %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    pushw %ds
    pushw %es
    movl 24(%esp), %ebp         /* the block: 4 return + 16 saved + 4 segments */
    pushl %ebp
    /* The one stack slot: DOS 2.x does not give the stack back after 4Bh. */
    movw %ss, %cs:saved_stack_segment
    movl %esp, %cs:saved_stack_pointer
    movw 14(%ebp), %es          /* addressing through EBP goes through SS */
    movw 0(%ebp), %ax
    movw 2(%ebp), %bx
    movw 4(%ebp), %cx
    movw 6(%ebp), %dx
    movw 8(%ebp), %si
    movw 10(%ebp), %di
    movw 12(%ebp), %ds
    cmpb $0x4B, %ah
    jne .Lissue
    /* Load and execute: ask for the version, keeping AX, BX and the flags. */
    pushfw
    pushw %ax
    pushw %bx
    movw $0x3000, %ax
    int $0x21
    movw %ax, %cx               /* AL major, AH minor; 4Bh does not read CX */
    popw %bx
    popw %ax
    popw %si                    /* the flags; 4Bh does not read SI either */
    testb %cl, %cl
    jz .Lrestore_flags
    cmpb $10, %ch
    jae .Lrestore_flags
    /* DOS x.00 to x.09: run the request on a stack just below our frame, the
       new top 16 to 31 bytes under it, without moving anything onto it. */
    cli
    movl %cs:saved_stack_pointer, %ecx
    shrw $4, %cx
    movw %ss, %bp
    addw %bp, %cx
    subw $17, %cx
    movw %cx, %ss
    movl $0x100, %esp
.Lrestore_flags:
    pushw %si
    popfw
.Lissue:
    clc
    int $0x21
    cli
    movw %cs:saved_stack_segment, %ss
    movl %cs:saved_stack_pointer, %esp
    sti
    pushfw                      /* cli and sti leave the carry as DOS set it */
    movl 2(%esp), %ebp          /* the block, under the flags */
    movw %ax, 0(%ebp)
    movw %bx, 2(%ebp)
    movw %cx, 4(%ebp)
    movw %dx, 6(%ebp)
    movw %si, 8(%ebp)
    movw %di, 10(%ebp)
    movw %es, 14(%ebp)
    popfw
    movzwl %ax, %eax
    jc 1f
    xorl %eax, %eax
1:  addl $4, %esp
    popw %es
    popw %ds
    popl %ebx
    popl %edi
    popl %esi
    popl %ebp
    retl

    .balign 4
saved_stack_pointer: .long 0
saved_stack_segment: .word 0

/* void bios_interrupt(int number, BiosRegisters* registers)
   number is 10h to 1Fh; words by offset: ax 0, bx 2, cx 4, dx 6, flags 8. */
    .globl bios_interrupt
bios_interrupt:
    pushl %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    movl 20(%esp), %eax         /* 16 saved + 4 return */
    subl $0x10, %eax
    shll $2, %eax
    addl $bios_interrupts, %eax
    movl 24(%esp), %esi
    pushl %eax                  /* the stub that issues the interrupt */
    movw 0(%esi), %ax
    movw 2(%esi), %bx
    movw 4(%esi), %cx
    movw 6(%esi), %dx
    popl %esi
    calll *%esi
    /* Some video functions change BP: the block is found again through ESP. */
    pushfw
    movl 26(%esp), %esi         /* 2 flags + 16 saved + 4 return + 4 number */
    movw %ax, 0(%esi)
    movw %bx, 2(%esi)
    movw %cx, 4(%esi)
    movw %dx, 6(%esi)
    popw 8(%esi)
    popl %ebx
    popl %edi
    popl %esi
    popl %ebp
    retl

/* One stub per interrupt 10h to 1Fh, four bytes each: INT n, then return. */
    .balign 4
bios_interrupts:
    .irp n, 0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,0x18,0x19,0x1A,0x1B,0x1C,0x1D,0x1E,0x1F
    int $\n
    retl
    .endr

/* void read_segments(unsigned short* code, unsigned short* stack,
                      unsigned short* data, unsigned short* extra) */
    .globl read_segments
read_segments:
    movl 4(%esp), %eax
    movw %cs, (%eax)
    movl 8(%esp), %eax
    movw %ss, (%eax)
    movl 12(%esp), %eax
    movw %ds, (%eax)
    movl 16(%esp), %eax
    movw %es, (%eax)
    retl

/* void copy_far_bytes(source segment, source offset, destination segment,
                       destination offset, count), each passed as a 32-bit slot. */
    .globl copy_far_bytes
copy_far_bytes:
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movw 16(%esp), %ds          /* 4 segments + 8 saved + 4 return */
    movzwl 20(%esp), %esi
    movw 24(%esp), %es
    movzwl 28(%esp), %edi
    movzwl 32(%esp), %ecx
    testl %ecx, %ecx
    jz 2f
1:  movb %ds:(%esi), %al
    movb %al, %es:(%edi)
    incw %si
    incw %di
    decl %ecx
    jnz 1b
2:  popw %es
    popw %ds
    popl %edi
    popl %esi
    retl

    .section .note.GNU-stack, "", @progbits
