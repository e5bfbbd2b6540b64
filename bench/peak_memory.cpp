// Runs a shell command with its output thrown away and prints, in KiB, the
// peak resident memory of the largest process it ran.
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: peak_memory 'COMMAND'\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char shell[] = "sh";
    char dash_c[] = "-c";
    char* words[] = { shell, dash_c, argv[1], nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", &actions, nullptr, words, environ) != 0) {
        std::perror("/bin/sh");
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) {
        std::perror("waitpid");
        return 1;
    }
    // Linux passes the largest descendant's peak up through every wait.
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
