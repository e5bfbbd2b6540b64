// The floor for the directory search: one thread reads the names with
// getdents64, one thread per usable core statx's the regular files among them
// and keeps its fifteen newest; a few MiB whatever the directory's size.
// With --names-only the names are read and counted, and nothing is stat'ed.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// 32 KiB per getdents64 call, as readdir asks for: bigger ones save nothing
// on ext4, and smaller batches share the stat work out more evenly.
const std::size_t batch_bytes = 32 * 1024;
const std::size_t batches_per_worker = 2;
const std::size_t kept = 15;

struct Batch {
    char bytes[batch_bytes];
    std::size_t length;
};

struct Newest {
    long long seconds;
    unsigned nanoseconds;
    char name[256];
};

bool newer(const Newest& a, const Newest& b)
{
    if (a.seconds != b.seconds)
        return a.seconds > b.seconds;
    if (a.nanoseconds != b.nanoseconds)
        return a.nanoseconds > b.nanoseconds;
    return std::strcmp(a.name, b.name) < 0;
}

// The newest files seen so far, newest first.
struct NewestList {
    Newest items[kept];
    std::size_t count = 0;

    void offer(const Newest& file)
    {
        if (count == kept && !newer(file, items[kept - 1]))
            return;
        std::size_t at = count < kept ? count++ : kept - 1;
        while (at > 0 && newer(file, items[at - 1])) {
            items[at] = items[at - 1];
            at--;
        }
        items[at] = file;
    }
};

// Full batches go from the reader to the workers, empty ones back.
class BatchQueues {
public:
    // Left unfilled, so a small directory touches only the pages it reads into.
    explicit BatchQueues(std::size_t batches) : store_(new Batch[batches])
    {
        for (std::size_t i = 0; i < batches; i++)
            empty_.push_back(&store_[i]);
    }

    Batch* take_empty()
    {
        std::unique_lock<std::mutex> hold(lock_);
        empty_ready_.wait(hold, [this]() { return !empty_.empty(); });
        Batch* batch = empty_.back();
        empty_.pop_back();
        return batch;
    }

    // One waiter is woken for one batch: waking them all costs more than the
    // stat calls of a batch.
    void give_full(Batch* batch) { give(&full_, &full_ready_, batch); }
    void give_empty(Batch* batch) { give(&empty_, &empty_ready_, batch); }

    // The next full batch; nullptr once the reader is done and all are taken.
    Batch* take_full()
    {
        std::unique_lock<std::mutex> hold(lock_);
        full_ready_.wait(hold, [this]() { return !full_.empty() || done_; });
        if (full_.empty())
            return nullptr;
        Batch* batch = full_.front();
        full_.erase(full_.begin());
        return batch;
    }

    void finish()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        full_ready_.notify_all();
    }

private:
    void give(std::vector<Batch*>* to, std::condition_variable* ready, Batch* batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            to->push_back(batch);
        }
        ready->notify_one();
    }

    std::unique_ptr<Batch[]> store_;
    std::vector<Batch*> empty_;
    std::vector<Batch*> full_;
    std::mutex lock_;
    std::condition_variable empty_ready_;
    std::condition_variable full_ready_;
    bool done_ = false;
};

std::size_t usable_cores()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return (std::size_t)CPU_COUNT(&allowed);
    return std::max(1u, std::thread::hardware_concurrency());
}

bool is_hidden(const char* name) { return name[0] == '.'; }

bool may_be_file(unsigned char type) { return type == DT_REG || type == DT_LNK || type == DT_UNKNOWN; }

// The names to stat: those that begin with prefix, or all where it is empty.
struct Wanted {
    const char* prefix = "";
    std::size_t length = 0;

    bool operator()(const char* name) const { return length == 0 || strncasecmp(name, prefix, length) == 0; }
};

void stat_one(int directory_fd, const char* name, NewestList* newest)
{
    struct statx st;
    if (statx(directory_fd, name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_MTIME | STATX_SIZE, &st) != 0
        || !S_ISREG(st.stx_mode))
        return;
    Newest file;
    file.seconds = st.stx_mtime.tv_sec;
    file.nanoseconds = st.stx_mtime.tv_nsec;
    std::strcpy(file.name, name);
    newest->offer(file);
}

// In the order read: sorting a batch by inode saves nothing at this size.
void stat_batch(int directory_fd, const Batch& batch, const Wanted& wanted, NewestList* newest)
{
    for (std::size_t at = 0; at < batch.length;) {
        const struct dirent64* entry = (const struct dirent64*)(batch.bytes + at);
        at += entry->d_reclen;
        if (!is_hidden(entry->d_name) && may_be_file(entry->d_type) && wanted(entry->d_name))
            stat_one(directory_fd, entry->d_name, newest);
    }
}

// Threads sharing one open directory would share its reference count, which
// every statx takes and drops: each worker opens its own.
void stat_worker(int shared_fd, BatchQueues* queues, Wanted wanted, NewestList* newest)
{
    int own_fd = openat(shared_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int directory_fd = own_fd >= 0 ? own_fd : shared_fd;
    while (Batch* batch = queues->take_full()) {
        stat_batch(directory_fd, *batch, wanted, newest);
        queues->give_empty(batch);
    }
    if (own_fd >= 0)
        close(own_fd);
}

// Reads one batch into batch; false at the end of the listing or on an error.
bool read_batch(int directory_fd, Batch* batch, int* result)
{
    long got = getdents64(directory_fd, batch->bytes, sizeof batch->bytes);
    if (got < 0)
        *result = 1;
    batch->length = got > 0 ? (std::size_t)got : 0;
    return got > 0;
}

void print_newest(const std::vector<NewestList>& newest)
{
    NewestList all;
    for (const NewestList& list : newest)
        for (std::size_t i = 0; i < list.count; i++)
            all.offer(list.items[i]);
    for (std::size_t i = all.count; i-- > 0;)
        std::printf("%lld.%09u %s\n", all.items[i].seconds, all.items[i].nanoseconds, all.items[i].name);
}

// A directory read in one batch is stat'ed on this thread; otherwise a worker
// is started for each batch read, up to one per core.
int scan_with_stat(int directory_fd, const Wanted& wanted)
{
    std::size_t workers = usable_cores();
    BatchQueues queues(workers * batches_per_worker + 1);
    std::vector<NewestList> newest(workers);
    int result = 0;
    Batch* first = queues.take_empty();
    Batch* batch = queues.take_empty();
    if (read_batch(directory_fd, first, &result) && !read_batch(directory_fd, batch, &result)) {
        stat_batch(directory_fd, *first, wanted, &newest[0]);
        print_newest(newest);
        return result;
    }
    std::vector<std::thread> threads;
    queues.give_full(first);
    while (batch->length > 0) {
        queues.give_full(batch);
        if (threads.size() < workers)
            threads.emplace_back(stat_worker, directory_fd, &queues, wanted, &newest[threads.size()]);
        batch = queues.take_empty();
        read_batch(directory_fd, batch, &result);
    }
    queues.finish();
    for (std::thread& thread : threads)
        thread.join();
    print_newest(newest);
    return result;
}

int scan_names(int directory_fd)
{
    static Batch batch;
    std::size_t names = 0;
    std::size_t name_bytes = 0;
    for (;;) {
        long got = getdents64(directory_fd, batch.bytes, sizeof batch.bytes);
        if (got < 0)
            return 1;
        if (got == 0)
            break;
        for (std::size_t at = 0; at < (std::size_t)got;) {
            const struct dirent64* entry = (const struct dirent64*)(batch.bytes + at);
            at += entry->d_reclen;
            if (is_hidden(entry->d_name) || !may_be_file(entry->d_type))
                continue;
            names++;
            name_bytes += std::strlen(entry->d_name);
        }
    }
    std::printf("%zu names, %zu bytes\n", names, name_bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool names_only = argc == 3 && std::strcmp(argv[1], "--names-only") == 0;
    Wanted wanted;
    if (argc == 4 && std::strcmp(argv[1], "--matching") == 0) {
        wanted.prefix = argv[2];
        wanted.length = std::strlen(argv[2]);
    } else if (argc != 2 && !names_only) {
        std::fprintf(stderr, "usage: stat_scan [--names-only | --matching PREFIX] DIRECTORY\n");
        return 2;
    }
    const char* directory = argv[argc - 1];
    int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(directory);
        return 1;
    }
    int result = names_only ? scan_names(fd) : scan_with_stat(fd, wanted);
    close(fd);
    return result;
}
