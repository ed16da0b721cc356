#pragma once

// A host whose exports of previews the tests hold back and let go picture by picture: each
// writes a small JPEG of its picture's own colour where it is asked to, once its picture's
// gate is open. A host that "answers late" ignores the cancel flag and writes all the same.

#include "browser/thumbnails/ThumbnailExports.h"
#include "platform/filemanager/HFSPath.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

namespace infotest {

struct ExportCall {
    bool web = false;
    qint64 pictureID = 0;
    QString path; // POSIX: the folder (web) or the file asked for
    bool onMainThread = false;
};

// The colour of a picture's exported preview.
inline QColor colourOf(qint64 pictureID)
{
    return QColor::fromHsv(int(pictureID * 37 % 360), 200, 200);
}

class FakePreviewExports final : public ThumbnailExports {
public:
    std::atomic_bool answersLate { false }; // writes even once canceled
    bool mainThreadOnly = false; // a host that takes requests on its main thread only

    bool exportsOnMainThread() const override { return mainThreadOnly; }

    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        const ExportCall call = record(true, arguments);
        if (!wait(call.pictureID, canceled) || fails(call.pictureID))
            return {};
        const QString name = QStringLiteral("picture %1.jpg").arg(call.pictureID);
        write(call.pictureID, QDir(call.path).filePath(name));
        return QVariantList { QString(name).replace(' ', "%20") };
    }

    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        const ExportCall call = record(false, arguments);
        if (wait(call.pictureID, canceled) && !fails(call.pictureID))
            write(call.pictureID, call.path);
        return {};
    }

    // Exports of the picture wait until it is let go; all wait until then.
    void holdBack(qint64 pictureID)
    {
        const std::lock_guard lock(mutex_);
        held_.insert(pictureID);
    }
    void letGo(qint64 pictureID)
    {
        {
            const std::lock_guard lock(mutex_);
            held_.erase(pictureID);
        }
        changed_.notify_all();
    }

    // The picture's exports write nothing.
    void fail(qint64 pictureID)
    {
        const std::lock_guard lock(mutex_);
        failing_.insert(pictureID);
    }

    void letGoAll()
    {
        {
            const std::lock_guard lock(mutex_);
            held_.clear();
        }
        changed_.notify_all();
    }

    std::vector<ExportCall> calls() const
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    int canceledWhileWaiting() const
    {
        const std::lock_guard lock(mutex_);
        return canceledWhileWaiting_;
    }

private:
    bool fails(qint64 pictureID) const
    {
        const std::lock_guard lock(mutex_);
        return failing_.count(pictureID) != 0;
    }

    ExportCall record(bool web, const QVariantMap& arguments)
    {
        ExportCall call { web, arguments.value("thePictureID").toLongLong(),
            POSIXPathFromHFSPath(arguments.value("exportedFilePath").toString())
                .value_or(QString()),
            QThread::currentThread() == QCoreApplication::instance()->thread() };
        const std::lock_guard lock(mutex_);
        calls_.push_back(call);
        return call;
    }

    // False when the caller was canceled first (and the host does not answer late).
    bool wait(qint64 pictureID, const std::atomic_bool& canceled)
    {
        std::unique_lock lock(mutex_);
        while (held_.count(pictureID)) {
            if (canceled && !answersLate) {
                ++canceledWhileWaiting_;
                return false;
            }
            changed_.wait_for(lock, std::chrono::milliseconds(2));
        }
        return true;
    }

    static void write(qint64 pictureID, const QString& path)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colourOf(pictureID));
        image.save(path, "JPEG", 100);
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<qint64> held_;
    std::set<qint64> failing_;
    std::vector<ExportCall> calls_;
    int canceledWhileWaiting_ = 0;
};

// The image shows the picture's colour (JPEG keeps it near enough).
inline bool showsPicture(const QImage& image, qint64 pictureID)
{
    if (image.isNull())
        return false;
    const QColor seen = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor wanted = colourOf(pictureID);
    return std::abs(seen.red() - wanted.red()) < 12 && std::abs(seen.green() - wanted.green()) < 12
        && std::abs(seen.blue() - wanted.blue()) < 12;
}

} // namespace infotest
