// Terminal bytes from a file descriptor, for the key decoder: one at a time, with a wait that news from elsewhere can end.
#pragma once

#include "key_decoder.h"

// The bytes of a file descriptor, read one at a time so that nothing beyond
// the keystroke is taken from it. Whenever wake_fd turns readable while a
// byte is awaited, on_wake is called, which must take what made it readable;
// when it returns true and the wait has no end, the wait ends with WOKEN,
// else it starts again.
class DescriptorBytes : public ByteSource {
public:
    explicit DescriptorBytes(int fd, int wake_fd = -1, bool (*on_wake)() = nullptr)
        : fd_(fd), wake_fd_(on_wake != nullptr ? wake_fd : -1), on_wake_(on_wake)
    {
    }
    int next_byte(int wait_ms) override;

private:
    int fd_;
    int wake_fd_;
    bool (*on_wake_)();
};
