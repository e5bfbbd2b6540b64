// The yardstick for the directory search: one thread reads a directory with
// getdents64, statx's every regular file and prints the fifteen newest.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Newest {
    long long seconds;
    std::string name;
};

const std::size_t kept = 15;

void keep_newest(std::vector<Newest>* newest, long long seconds, const char* name)
{
    if (newest->size() == kept && seconds <= newest->back().seconds)
        return;
    auto at = std::upper_bound(newest->begin(), newest->end(), seconds,
                               [](long long s, const Newest& n) { return s > n.seconds; });
    newest->insert(at, Newest{ seconds, name });
    if (newest->size() > kept)
        newest->pop_back();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stat_scan DIRECTORY\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> buffer(1 << 20);
    std::vector<Newest> newest;
    for (;;) {
        ssize_t got = getdents64(fd, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const struct dirent64* entry = (const struct dirent64*)(buffer.data() + at);
            at += entry->d_reclen;
            if (entry->d_name[0] == '.')
                continue;
            struct statx st;
            if (statx(fd, entry->d_name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_MTIME | STATX_SIZE, &st) != 0)
                continue;
            if (S_ISREG(st.stx_mode))
                keep_newest(&newest, st.stx_mtime.tv_sec, entry->d_name);
        }
    }
    close(fd);
    for (const Newest& n : newest)
        std::printf("%lld %s\n", n.seconds, n.name.c_str());
    return 0;
}
