// Standard output of a fuzz target's runs, caught in a memory file and read
// back after each run.
#pragma once

#include "fuzz_check.h"

#include <string>
#include <sys/mman.h>
#include <unistd.h>

// The memory file that standard output goes into from the first call on.
inline int output_file()
{
    static const int fd = [] {
        int memory = memfd_create("recdir-output", 0);
        FUZZ_CHECK(memory >= 0 && dup2(memory, STDOUT_FILENO) == STDOUT_FILENO);
        return memory;
    }();
    return fd;
}

// What was written since the last call; the file is emptied for the next run.
inline std::string take_output()
{
    int fd = output_file();
    off_t length = lseek(fd, 0, SEEK_CUR);
    std::string text((std::size_t)length, '\0');
    FUZZ_CHECK(pread(fd, text.data(), text.size(), 0) == (ssize_t)length);
    FUZZ_CHECK(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
    return text;
}
