// One write of a whole buffer to a descriptor, however the kernel splits it.
#pragma once

#include <cstddef>

// Writes length bytes to fd, going on after a partial or interrupted write.
// 0 once every byte is written; otherwise the errno of the write that failed,
// or EIO for a write that took nothing.
int write_all(int fd, const char* bytes, std::size_t length);
