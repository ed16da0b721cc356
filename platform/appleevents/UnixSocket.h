#pragma once

// Small pieces shared by both ends of the socket transport.

#include <QByteArray>

#include <optional>
#include <sys/un.h>

namespace ae {

// Owns a file descriptor and closes it.
class SocketHandle {
public:
    SocketHandle() = default;
    explicit SocketHandle(int fd)
        : fd_(fd)
    {
    }
    ~SocketHandle() { reset(); }
    SocketHandle(SocketHandle&& other) noexcept
        : fd_(other.fd_)
    {
        other.fd_ = -1;
    }
    SocketHandle& operator=(SocketHandle&& other) noexcept;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// The address of a socket file; nothing when the path does not fit a socket address.
std::optional<sockaddr_un> socketAddress(const QByteArray& encodedPath);

// Whether the process at the other end runs as this process's user.
bool peerIsSameUser(int fd);

} // namespace ae
