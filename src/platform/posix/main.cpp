// The POSIX entry point: the argument words as the shell split them.
#include "driver/run_state.h"

int main(int argc, char** argv)
{
    return run_recdir(argc - 1, argv + 1);
}
