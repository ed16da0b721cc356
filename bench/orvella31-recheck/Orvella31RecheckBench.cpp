// bench_orvella31_recheck [pictures ...]
// What the user waits for when the version 3.1 application becomes active again and nothing
// changed on disk (default 2,000 and 20,000 linked pictures, 200,000 at most as asked): every
// record's file looked at by its path, against `stat -c %Y` over the same paths
// (in as few runs as the argument limit allows). Every
// file is placed twice, in a scattered order, under names longer than 63 bytes that share
// their first 63, dated over three years. The first run of each and a warm one; prints their times,
// the re-check's against stat's, and the trigger firings counted (each one is a request to
// InDesign).
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/bridge/StatusRecheck.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

using namespace scriptapp;

namespace {

QStringList writeFiles(const QString& folder, int count)
{
    QStringList paths;
    for (int n = 0; n < count; ++n) {
        const QString path = folder + QStringLiteral("/%1 %2.tif").arg(QString(64, u'p')).arg(n);
        QFile file(path);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write("II*\0", 4) < 0))
            std::abort();
        // Dated over three years, so that the dates' local forms are not all of one day.
        const std::time_t date = std::time(nullptr) - std::time_t(n % 1000) * 86400 - n;
        const struct utimbuf times {
            date, date
        };
        if (::utime(QFile::encodeName(path).constData(), &times) != 0)
            std::abort();
        paths.append(path);
    }
    return paths;
}

// The records of `pictures` graphics over the files, each file placed twice, statuses and
// dates as the disk shows them.
void loadDocument(const QStringList& files, SInt32 pictures)
{
    ResetScriptEngineState();
    G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit);
    G_FULLPICCOUNT = pictures;
    if (InitializePictureListsInMemory(pictures) != noErr)
        std::abort();
    picinfo record;
    std::memset(&record, 0, sizeof record);
    record.cells[kCellLinksAFile].value = 1;
    for (SInt32 row = 0; row < pictures; ++row) {
        record.firstKeyID = row + 1;
        const QByteArray path
            = QFile::encodeName(files[int((std::int64_t(row) * 7919) % files.size())]);
        std::snprintf(record.posixPath, sizeof record.posixPath, "%s", path.constData());
        struct stat info { };
        if (::stat(record.posixPath, &info) != 0)
            std::abort();
        record.fileModificationDate = LocalSecondsSince1904(info.st_mtim.tv_sec);
        SetPictureRowDataInFullList(row, record);
    }
}

// As xargs runs it: as few stat processes as the argument limit allows, one after another,
// each given the paths relative to the folder.
double statOnce(const QString& folder, const QStringList& files, SInt32 pictures)
{
    constexpr qsizetype kArgumentBytes = 1 << 20;
    std::vector<QStringList> batches(1);
    qsizetype bytes = 0;
    for (SInt32 row = 0; row < pictures; ++row) {
        const QString name
            = files[int((std::int64_t(row) * 7919) % files.size())].mid(folder.size() + 1);
        bytes += name.size() + 1 + qsizetype(sizeof(char*));
        if (bytes > kArgumentBytes) {
            batches.emplace_back();
            bytes = name.size() + 1 + qsizetype(sizeof(char*));
        }
        batches.back().append(name);
    }
    return millisecondsOf([&] {
        for (const QStringList& names : batches) {
            QProcess stat;
            stat.setWorkingDirectory(folder);
            stat.setStandardOutputFile(QProcess::nullDevice());
            stat.start(QStringLiteral("stat"),
                QStringList { QStringLiteral("-c"), QStringLiteral("%Y") } + names);
            if (!stat.waitForFinished(-1) || stat.exitCode() != 0)
                std::abort();
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    QTemporaryDir folder;
    std::printf("%9s %6s %12s %10s %8s %9s\n", "pictures", "run", "recheck ms", "stat ms", "ratio",
        "requests");
    for (const int pictures : sizes) {
        const QStringList files = writeFiles(folder.path(), std::max(1, pictures / 2));
        for (const char* which : { "first", "warm" }) {
            loadDocument(files, pictures);
            scriptside::ScriptSideTestWindows windows;
            scriptside::FakeTriggerHandlers triggers(windows.main());
            const double recheck = millisecondsOf([] { CheckForPicStatusChange(); });
            const double stat = statOnce(folder.path(), files, pictures);
            std::printf("%9d %6s %12.1f %10.1f %7.2fx %9zu\n", pictures, which, recheck, stat,
                recheck / stat, triggers.firings.size());
        }
    }
    ResetScriptEngineState();
    return 0;
}
