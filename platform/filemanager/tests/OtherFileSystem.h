#pragma once

// A folder on another file system than a given one: a tmpfs mounted at a folder of the
// caller's choice when the test may mount (in a private mount namespace of the calling
// thread, so nothing is seen outside the test and nothing outlives it), else a new folder
// under /dev/shm when that is another device. path() is empty when neither works.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace testsupport {

class OtherFileSystem {
public:
    // mountPoint: an empty folder that becomes the tmpfs; besideFolder: the file system
    // to differ from.
    OtherFileSystem(const QString& mountPoint, const QString& besideFolder)
    {
        if (mountTmpfs(mountPoint)) {
            path_ = mountPoint;
            mounted_ = true;
        } else {
            QByteArray shm = "/dev/shm/orvella-other-XXXXXX";
            if (::mkdtemp(shm.data()))
                path_ = QString::fromLocal8Bit(shm);
        }
        if (!path_.isEmpty() && deviceOf(path_) == deviceOf(besideFolder)) {
            removeContents();
            path_.clear();
        }
    }
    ~OtherFileSystem() { removeContents(); }
    OtherFileSystem(const OtherFileSystem&) = delete;
    OtherFileSystem& operator=(const OtherFileSystem&) = delete;

    QString path() const { return path_; }
    bool isMount() const { return mounted_; }

    static bool mountTmpfs(const QString& mountPoint, const char* options = "size=256m,mode=0755")
    {
        static const bool privateNamespace = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        QDir().mkpath(mountPoint);
        return privateNamespace
            && ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, options)
            == 0;
    }

private:
    static dev_t deviceOf(const QString& path)
    {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
    }

    void removeContents()
    {
        if (path_.isEmpty())
            return;
        std::error_code ec;
        if (mounted_) {
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        } else {
            std::filesystem::remove_all(path_.toStdString(), ec);
        }
        path_.clear();
    }

    QString path_;
    bool mounted_ = false;
};

} // namespace testsupport
