// Moves and copies of a few hundred picture files of a generated document into folders on two
// file systems, with failures injected at random at every step (the file system's open, read,
// write, fsync, link, unlink and rename; InDesign's answer to each relink). Afterwards no file
// is lost or duplicated by a move, none is left half-written or under a temporary name, no file
// that was in a destination folder changed, and every link of the document names an existing
// file with the picture's bytes.
#include "browser/core/PictureLists.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "indesign/v7/tests/LinkToolFixture.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/OtherFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;
using testsupport::Call;
using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

constexpr int kFiles = 240;
constexpr int kPlacedTwice = 40; // files placed by two pictures
constexpr double kCallFaultRate = 0.03;
constexpr double kRelinkFaultRate = 0.08;
// Faults come one at a time: after one, this many calls (relinks) go through.
constexpr int kCallsBetweenFaults = 60;
constexpr int kRelinksBetweenFaults = 4;

int errorFor(CallKind kind, std::mt19937& random)
{
    static const QHash<CallKind, std::vector<int>> errors {
        { CallKind::open, { ENOENT, EACCES, ENOSPC, EIO, EMFILE } },
        { CallKind::stat, { EIO } },
        { CallKind::read, { EIO } },
        { CallKind::write, { ENOSPC, EIO, EDQUOT } },
        // ENOSYS makes the copy fall back to reading and writing.
        { CallKind::copyRange, { ENOSPC, EIO, ENOSYS } },
        { CallKind::fsync, { EIO, ENOSPC } },
        { CallKind::link, { ENOSPC, EACCES, EIO, EEXIST } },
        { CallKind::rename, { EXDEV, EACCES, EIO } },
        { CallKind::unlink, { EACCES, EIO, EBUSY } },
    };
    const auto it = errors.find(kind);
    if (it == errors.end())
        return 0;
    return it->at(std::uniform_int_distribution<std::size_t>(0, it->size() - 1)(random));
}

struct Faults {
    std::mt19937 random { 20240311 };
    int callsToGo = 0;
    int relinksToGo = 0;
    int callFaults = 0;
    int relinkFaults = 0;

    bool chance(double rate) { return std::uniform_real_distribution<>(0, 1)(random) < rate; }

    int call(const Call& call)
    {
        if (callsToGo > 0) {
            --callsToGo;
            return 0;
        }
        const int error = chance(kCallFaultRate) ? errorFor(call.kind, random) : 0;
        if (error) {
            callsToGo = kCallsBetweenFaults;
            ++callFaults;
        }
        return error;
    }

    LinkFault relink(LinkRequest request)
    {
        if (request != LinkRequest::relink)
            return LinkFault::none;
        if (relinksToGo > 0) {
            --relinksToGo;
            return LinkFault::none;
        }
        if (!chance(kRelinkFaultRate))
            return LinkFault::none;
        relinksToGo = kRelinksBetweenFaults;
        ++relinkFaults;
        return chance(0.5) ? LinkFault::refused : LinkFault::ignored;
    }
};

QByteArray pictureContents(int index, std::mt19937& random)
{
    // Mostly small; some need several rounds of reading and writing.
    const int size = index % 17 == 0 ? 300'000 + index * 1000 : 2000 + index * 37;
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes.prepend(QByteArray::number(index) + ":");
}

// Every file under the folders, by path.
QHash<QString, QByteArray> filesUnder(const QStringList& folders)
{
    QHash<QString, QByteArray> files;
    for (const QString& folder : folders) {
        QDirIterator it(
            folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, LinkToolFixture::contents(path));
        }
    }
    return files;
}

TEST(FolderActionFaults, NoFileIsLostOrChangedAndNoLinkBreaks)
{
    testsupport::FixtureTree outer;
    testsupport::OtherFileSystem other(outer.path("other"), outer.path());
    if (other.path().isEmpty())
        GTEST_SKIP() << "no second file system";

    // Half the files on the fixture's file system, half on the other one.
    std::mt19937 random(7);
    GeneratedLayout layout;
    QHash<qint64, QByteArray> bytesOf; // by picture id
    QSet<QByteArray> originals;
    qint64 id = 100;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("picture-%1.tif").arg(i, 3, 10, QLatin1Char('0'));
        const QString file
            = i % 2 ? other.path() + "/pictures/" + name : QStringLiteral("pictures/") + name;
        const QByteArray contents = pictureContents(i, random);
        originals.insert(contents);
        for (int placed = 0; placed < (i < kPlacedTwice ? 2 : 1); ++placed) {
            layout.pictures.push_back({ id, file, LinkState::ok, contents });
            bytesOf.insert(id++, contents);
        }
    }
    LinkToolFixture f(layout);
    f.start();
    ASSERT_EQ(G_FULLPICCOUNT, kFiles + kPlacedTwice);

    const QStringList folders { f.tree.path("pictures"), f.tree.path("here"), f.tree.path("copies"),
        other.path() };
    // Files already in the destination folders under the pictures' names.
    QHash<QString, QByteArray> decoys;
    for (int i = 0; i < kFiles; i += 23) {
        const QString name = QStringLiteral("picture-%1.tif").arg(i, 3, 10, QLatin1Char('0'));
        for (const QString& folder : { f.tree.path("here"), other.path() + "/there" }) {
            const QByteArray contents = "decoy " + folder.toUtf8() + name.toUtf8();
            QDir().mkpath(folder);
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) > 0);
            decoys.insert(folder + "/" + name, contents);
        }
    }

    Faults faults;
    f.faults = [&](LinkRequest request, qint64, const QString&) { return faults.relink(request); };
    FaultInjectingFileCalls calls([&](const Call& call) { return faults.call(call); });

    struct Round {
        RelinkAction action;
        QString folder;
    };
    const std::vector<Round> rounds { { RelinkAction::move, other.path() + "/there" },
        { RelinkAction::move, f.tree.path("here") }, { RelinkAction::copy, f.tree.path("copies") },
        { RelinkAction::move, other.path() + "/back" },
        { RelinkAction::collect, f.tree.path("collected") } };
    f.openLinkPanel();
    qint64 operations = 0;
    qint64 failed = 0;
    qint64 undone = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.folder.toStdString());
        // Each linked file before the round, with the pictures that link it.
        QHash<QString, std::vector<qint64>> linked;
        for (const picinfo& record : FullPictureListRecords())
            linked[record.posixPath].push_back(record.pictureID);

        f.chooseAction(round.action);
        f.chooseFolder(round.folder);
        f.links().relinkButtonAction();
        operations += f.links().results().rowCount();
        for (const RelinkResultEntry& entry : f.links().results().entries()) {
            failed += !entry.successfullyRelinked;
            undone += entry.errorMessage == kMovedBackError;
        }

        // A file whose pictures followed a move is whole at its new place and gone from its
        // old one; any other file is still whole at its old place.
        for (auto it = linked.begin(); it != linked.end(); ++it) {
            const QString destination = round.folder + "/" + QFileInfo(it.key()).fileName();
            const QByteArray& bytes = bytesOf.value(it.value().front());
            const bool followed = std::any_of(it.value().begin(), it.value().end(),
                [&](qint64 id) { return f.hostLink(id).path == destination; });
            const bool moved = round.action == RelinkAction::move && followed;
            EXPECT_EQ(QFileInfo::exists(it.key()), !moved) << it.key().toStdString();
            EXPECT_EQ(f.contents(moved ? destination : it.key()), bytes) << it.key().toStdString();
        }
        // Every link of the document names a file with the picture's bytes, and Orvella
        // shows the link InDesign holds.
        for (const sim::indesign::Graphic& graphic : f.front().document.graphics) {
            ASSERT_TRUE(graphic.link);
            EXPECT_EQ(f.contents(graphic.link->path), bytesOf.value(graphic.id))
                << graphic.id << " " << graphic.link->path.toStdString();
            EXPECT_EQ(f.record(graphic.id).posixPath, graphic.link->path) << graphic.id;
        }
    }

    // Nothing but whole pictures and the untouched decoys, none under a hidden name.
    QSet<QByteArray> found;
    const QHash<QString, QByteArray> files
        = filesUnder(folders + QStringList { f.tree.path("collected") });
    for (auto it = files.begin(); it != files.end(); ++it) {
        EXPECT_FALSE(QFileInfo(it.key()).fileName().startsWith(u'.')) << it.key().toStdString();
        if (decoys.contains(it.key()))
            EXPECT_EQ(it.value(), decoys.value(it.key())) << it.key().toStdString();
        else
            EXPECT_TRUE(originals.contains(it.value())) << it.key().toStdString();
        found.insert(it.value());
    }
    qint64 lost = 0;
    for (const QByteArray& original : originals)
        lost += !found.contains(original);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(faults.callFaults, 0);
    EXPECT_GT(faults.relinkFaults, 0);
    EXPECT_EQ(calls.failuresInjected(), faults.callFaults);
    EXPECT_GT(undone, 0);
    std::cout << "folder actions under faults (second file system: "
              << (other.isMount() ? "tmpfs mount" : "/dev/shm") << "): " << operations
              << " pictures processed in " << rounds.size() << " runs, " << failed << " failed, "
              << undone << " moves undone; " << faults.callFaults << " file-system failures and "
              << faults.relinkFaults << " relink failures injected; " << lost << " files lost"
              << std::endl;
}

} // namespace
} // namespace e2e
