/*
 * Reads an open folder in batches of kernel records and appends to the caller's vector, which
 * keeps its earlier entries and, when a later read fails, those already added.
 */
#include "platform/filemanager/FolderEntries.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace filemanager {

int readFolderEntries(FileCalls& calls, int folderFd, std::vector<FolderEntry>* entries)
{
    alignas(struct dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t got = calls.getdents64(folderFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        for (ssize_t at = 0; at < got;) {
            const auto* record = reinterpret_cast<const struct dirent64*>(buffer + at);
            // Records differ in length, so the step comes from the record itself, and is taken
            // before "." and ".." are passed over.
            at += record->d_reclen;
            const char* name = record->d_name;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                entries->push_back({ name, record->d_type });
        }
    }
}

} // namespace filemanager
