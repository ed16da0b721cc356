#pragma once

// A file descriptor owned for a scope, closed through the file calls that opened it.

#include "platform/filemanager/FileCalls.h"

namespace filemanager {

class Descriptor {
public:
    Descriptor(FileCalls& calls, int fd)
        : calls_(calls)
        , fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            calls_.close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept
        : calls_(other.calls_)
        , fd_(other.release())
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Hands the descriptor over; this one is closed no more.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    FileCalls& calls_;
    int fd_;
};

} // namespace filemanager
