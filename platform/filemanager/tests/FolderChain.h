#pragma once

// A chain of folders deeper than any path the system takes whole: "d/d/d/…" below a root,
// made and removed one folder at a time relative to the one above it. Every so many levels
// hold a file and a folder "e" with a file in it: met after the rest of the chain below.

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// The name of the file the chain holds at a level.
inline std::string chainFileName(int level)
{
    return "pic-" + std::to_string(level) + ".jpg";
}

// `depth` folders, every `every`-th with its file and "e"; false when one cannot be made.
inline bool makeFolderChain(const std::string& root, int depth, int every)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool made = fd >= 0;
    for (int level = 1; made && level <= depth; ++level) {
        made = ::mkdirat(fd, "d", 0755) == 0;
        const int next = made ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(fd);
        fd = next;
        made = fd >= 0;
        if (made && level % every == 0) {
            const int file = ::openat(
                fd, chainFileName(level).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            const int side = ::mkdirat(fd, "e", 0755) == 0
                ? ::openat(fd, "e/in-e.jpg", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                : -1;
            made = file >= 0 && ::close(file) == 0 && side >= 0 && ::close(side) == 0;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return made;
}

// Removes the chain from the bottom up.
inline void removeFolderChain(const std::string& root, int depth)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int level = 0;
    for (; fd >= 0 && level < depth; ++level) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            break;
        ::close(fd);
        fd = next;
    }
    for (; fd >= 0 && level > 0; --level) {
        ::unlinkat(fd, chainFileName(level).c_str(), 0);
        ::unlinkat(fd, "e/in-e.jpg", 0);
        ::unlinkat(fd, "e", AT_REMOVEDIR);
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
        if (fd >= 0)
            ::unlinkat(fd, "d", AT_REMOVEDIR);
    }
    if (fd >= 0)
        ::close(fd);
}

} // namespace testsupport
