// One way to keep a value within its bounds, for every screen computation.
#pragma once

// At least low, at most high; low wins when the two cross.
inline int clamp(int value, int low, int high)
{
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return value;
}
