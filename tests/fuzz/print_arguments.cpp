// The command the command-line target has its shells run: writes each of its
// arguments after the program name to standard output, each ended by a NUL.
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; i++)
        if (write(STDOUT_FILENO, argv[i], std::strlen(argv[i]) + 1) < 0)
            return 1;
    return 0;
}
