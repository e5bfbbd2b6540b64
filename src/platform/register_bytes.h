// The two bytes of a 16-bit register word, as the BIOS names them (AH and AL of AX), and a word made of two.
#pragma once

inline int high_byte(unsigned short value)
{
    return value >> 8;
}

inline int low_byte(unsigned short value)
{
    return value & 0xFF;
}

inline unsigned short word(int high, int low)
{
    return (unsigned short)(((high & 0xFF) << 8) | (low & 0xFF));
}
