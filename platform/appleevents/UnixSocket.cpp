/*
 * Owns descriptors, builds socket addresses and compares the peer's user with this process's
 * effective user; the helpers are independent and share no state.
 */
#include "platform/appleevents/UnixSocket.h"

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace ae {

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept
{
    // Without this test a move onto itself would close the descriptor it should keep.
    if (this != &other) {
        reset(other.fd_);
        other.fd_ = -1;
    }
    return *this;
}

void SocketHandle::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

std::optional<sockaddr_un> socketAddress(const QByteArray& encodedPath)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The >= keeps one byte for the terminating zero that the zeroed address supplies: where
    // sun_path has 108 bytes, a path of 107 fits.
    if (encodedPath.isEmpty() || encodedPath.contains('\0')
        || size_t(encodedPath.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, encodedPath.constData(), size_t(encodedPath.size()));
    return address;
}

bool peerIsSameUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == ::geteuid();
}

} // namespace ae
