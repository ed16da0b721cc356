/*
 * Decides by name, by the folder's ".hidden" list and by folder contents what counts as hidden or
 * as a package. The path-based checks build on the name and list helpers, which work on raw bytes
 * and can also serve a caller that holds a directory descriptor. Nothing is cached: each
 * isInvisibleFileAtPath call that gets past the name test reads the list again.
 */
#include "platform/filemanager/HiddenAndPackages.h"

#include "platform/filemanager/FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <strings.h>
#include <unistd.h>

namespace filemanager {

std::vector<std::string> parseHiddenList(std::string_view contents)
{
    std::vector<std::string> names;
    while (!contents.empty()) {
        const std::size_t end = std::min(contents.find('\n'), contents.size());
        std::string_view line = contents.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            names.emplace_back(line);
        // The clamp covers a last line without a newline: for "a\nb" the first pass removes 2
        // bytes, the second finds no newline, has end 1 and removes 1, not 2.
        contents.remove_prefix(std::min(end + 1, contents.size()));
    }
    return names;
}

std::vector<std::string> readHiddenList(FileCalls& calls, int dirFd, const char* path)
{
    // Non-blocking: a FIFO put in the list's place must not stall the walk.
    const int fd = calls.openAt(dirFd, path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return {};
    std::string contents;
    struct statx info { };
    // The type is asked of the open descriptor, so the file checked is the file read.
    if (calls.statxAt(fd, "", AT_EMPTY_PATH, STATX_TYPE, &info) == 0 && S_ISREG(info.stx_mode)) {
        contents.resize(kMaxHiddenListBytes);
        std::size_t got = 0;
        // A read may return fewer bytes than asked for, hence the loop; at end of file or on an
        // error, what was read so far is kept.
        while (got < contents.size()) {
            const ssize_t n = calls.read(fd, contents.data() + got, contents.size() - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        contents.resize(got);
    }
    calls.close(fd);
    return parseHiddenList(contents);
}

bool hasPackageExtension(std::string_view name)
{
    static constexpr std::array<std::string_view, 14> extensions
        = { "app", "appex", "bundle", "component", "framework", "kext", "mdimporter", "plugin",
              "prefPane", "qlgenerator", "rtfd", "saver", "wdgt", "xpc" };
    const std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden name, not an extension: ".app" is no package, "Foo.app" is.
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view known) {
        // Sizes are compared first because strncasecmp looks at only that many bytes; "apps" would
        // otherwise match "app".
        return known.size() == extension.size()
            && ::strncasecmp(known.data(), extension.data(), known.size()) == 0;
    });
}

bool isInvisibleFileAtPath(const QString& path)
{
    if (path.isEmpty())
        return true;
    // The list holds file system bytes, so the name is compared in its encoded form.
    const QByteArray name = QFile::encodeName(lastPathComponent(path));
    if (isHiddenName(name.toStdString()))
        return true;
    const QByteArray list = QFile::encodeName(pathInFolder(folderOfPath(path), ".hidden"));
    const std::vector<std::string> hidden = readHiddenList(fileCalls(), AT_FDCWD, list.constData());
    return std::find(hidden.begin(), hidden.end(), name.toStdString()) != hidden.end();
}

bool isPackageAtPath(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir())
        return false;
    if (hasPackageExtension(QFile::encodeName(folder.fileName()).toStdString()))
        return true;
    const QFileInfo infoPlist(pathInFolder(path, QStringLiteral("Contents/Info.plist")));
    return infoPlist.isFile();
}

} // namespace filemanager
