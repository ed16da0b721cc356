/*
 * Holds the parallel folder walk to the results of the sequential one. Both walks run over the
 * same fixture tree, and each is copied into a Walked record: the picked items with their places,
 * the final status and the folders that could not be entered. The records are then compared for
 * several options, thread counts and stopping places. Unreadable folders are simulated through the
 * installed file calls, so the result doesn't depend on the user running the test.
 */
#include "platform/filemanager/ParallelFolderWalk.h"

#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using filemanager::FolderWalker;
using filemanager::ItemKind;
using filemanager::ParallelFolderWalk;
using filemanager::PickedItem;
using filemanager::WalkItem;
using filemanager::WalkOptions;
using filemanager::WalkStatus;

// A copy of one item, with its own path string so that it outlasts the walk. The position counts
// from 1 over all items met, including those the pick turned down.
struct Met {
    std::string path;
    ItemKind kind;
    int depth;
    std::uint64_t inode;
    std::uint64_t folderInode;
    std::uint64_t position;

    bool operator==(const Met&) const = default;
};

// Found by the test library through argument-dependent lookup, so it must stay in the namespace of
// Met. The inodes are compared but not printed.
void PrintTo(const Met& met, std::ostream* out)
{
    *out << met.position << ' ' << met.path << " kind " << int(met.kind) << " depth " << met.depth;
}

struct Walked {
    std::vector<Met> items;
    WalkStatus status {};
    std::uint64_t unenterableCount = 0;
    std::vector<std::string> unenterable;
};

// Fails the opening of every folder named "locked" with EACCES, as a folder the user may not
// read: the same on every thread, no state kept.
class LockedFolders final : public filemanager::FileCalls {
public:
    // The installed calls are shared by all threads, so this object must be created before a walk
    // starts and outlive it.
    LockedFolders() { filemanager::installFileCalls(this); }
    ~LockedFolders() override { filemanager::installFileCalls(nullptr); }

    int openAt(int dirFd, const char* path, int flags, mode_t mode) override
    {
        // Matches the end of the text, so it works for a bare name as well as a longer path. errno
        // belongs to the calling thread, so concurrent failures don't disturb each other.
        if (std::string_view(path).ends_with("locked")) {
            errno = EACCES;
            return -1;
        }
        return FileCalls::openAt(dirFd, path, flags, mode);
    }
};

// The reference: one FolderWalker, stopped after `stopAfter` items (0: never).
Walked sequentialWalk(const QString& root, const WalkOptions& options, std::uint64_t stopAfter,
    const filemanager::WalkPick& pick)
{
    FolderWalker walker(root, options);
    Walked walked;
    std::uint64_t position = 0;
    while (const WalkItem* item = walker.next()) {
        // Counted before the pick is asked: if only the third item is picked, it has position 3.
        // As the count starts at 1, a stopAfter of 0 never matches.
        ++position;
        if (pick(*item))
            walked.items.push_back({ std::string(item->path), item->kind, item->depth, item->inode,
                item->folderInode, position });
        if (position == stopAfter)
            break;
    }
    // Read after the loop, so after an early stop the unenterable folders are those met up to that
    // item.
    walked.status = walker.status();
    walked.unenterableCount = walker.unenterableCount();
    walked.unenterable = walker.unenterableFolders();
    return walked;
}

// The parallel walk, stopped after the last picked item at or before `stopAfter`.
Walked parallelWalk(const QString& root, const WalkOptions& options, std::uint64_t stopAfter,
    const filemanager::WalkPick& pick, std::size_t threads)
{
    ParallelFolderWalk walker(root, options, pick, threads);
    Walked walked;
    while (const PickedItem* item = walker.next()) {
        walked.items.push_back({ item->path, item->kind, item->depth, item->inode,
            item->folderInode, item->position });
        EXPECT_EQ(item->name(), item->path.substr(item->path.rfind('/') + 1));
        // The count must belong to the item just handed over, however far the threads have read
        // ahead.
        EXPECT_EQ(walker.itemsMet(), item->position);
        // Tested on picked items alone, so the tests combine a stop only with a pick that takes
        // everything.
        if (item->position == stopAfter)
            break;
    }
    walked.status = walker.status();
    walked.unenterableCount = walker.unenterableCount();
    walked.unenterable = walker.unenterableFolders();
    return walked;
}

// Returns void because a fatal assertion returns from its function without a value. The leading ::
// in the call reaches the system function instead of this one.
void symlink(const char* target, const QString& at)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(at).constData()), 0);
}

class ParallelWalk : public ::testing::Test {
protected:
    ParallelWalk()
    {
        // Folders of the root with files and subfolders, names composed and decomposed,
        // Greek, CJK and one that is no UTF-8; hidden items, packages, link loops, and
        // folders that cannot be entered at several depths.
        for (const char* folder : { "A", "B", "\u00c7a", "C\u0327a", "\u65e5\u672c", "Z" }) {
            const QString base = QString::fromUtf8(folder);
            for (const char* file : { "1.tif", "caf\u00e9.jpg", "cafe\u0301.jpg", "\u03b1.eps" })
                tree.add(base + "/" + QString::fromUtf8(file));
            tree.add(base + "/deep/er/est/last.psd");
            tree.add(base + "/deep/" + QString::fromUtf8("\u00fcber.pdf"));
        }
        tree.add("A/.secret/x.tif");
        tree.add("A/.hidden", "listed.tif\n");
        tree.add("A/listed.tif");
        tree.add("B/Tool.app/Contents/MacOS/run");
        tree.add("B/Plugin/Contents/Info.plist");
        tree.add("B/deep/locked/inside.tif");
        tree.add("locked/inside.tif");
        tree.add("Z/deep/er/locked/inside.tif");
        tree.add("root.tif");
        tree.add(".dot.tif");
        // This link and the two below all lead back to the root of the tree, so a walk that
        // followed them would not end by itself.
        symlink("..", tree.path("A/loop"));
        symlink("../../..", tree.path("B/deep/er/up"));
        symlink(".", tree.path("self"));
        // The bytes 0xff and 0xfe never occur in UTF-8. The names are made with system calls on
        // byte strings because a QString would not keep them.
        const std::string notUtf8 = QFile::encodeName(tree.path()).toStdString() + "/bad\xff\xfe";
        EXPECT_EQ(::mkdir(notUtf8.c_str(), 0755), 0);
        EXPECT_EQ(::close(::open((notUtf8 + "/in\xff.tif").c_str(), O_CREAT | O_WRONLY, 0644)), 0);
    }

    testsupport::FixtureTree tree;
};

// Every item the sequential walk meets, and the order, depths and identities, for each of the
// options; then the unenterable folders counted up to every place a caller may stop.
TEST_F(ParallelWalk, MeetsWhatTheSequentialWalkMeetsInItsOrder)
{
    const LockedFolders locked;
    const auto all = [](const WalkItem&) { return true; };
    // The two bytes are the UTF-8 form of the combining acute accent, so only the decomposed
    // "café.jpg" files pass. Among the root's own items none do, and both walks must then give
    // empty lists.
    const auto accented = [](const WalkItem& item) {
        return item.kind != ItemKind::folder && item.name.find("\xcc\x81") != std::string::npos;
    };
    struct Case {
        const char* what;
        WalkOptions options;
    };
    const Case cases[] = {
        { "default", {} },
        { "hidden items too", { .skipHidden = false } },
        { "package contents too", { .skipPackages = false } },
        { "the root's items alone", { .subfolders = false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Walked expected = sequentialWalk(tree.path(), c.options, 0, all);
        // Two walks that found nothing would also compare equal, so the reference must first have
        // found something.
        ASSERT_GE(expected.items.size(), 10u);
        for (const std::size_t threads : { 0, 1, 4 }) {
            SCOPED_TRACE(threads);
            const Walked walked = parallelWalk(tree.path(), c.options, 0, all, threads);
            EXPECT_EQ(walked.items, expected.items);
            EXPECT_EQ(walked.status, WalkStatus::finished);
            EXPECT_EQ(walked.unenterableCount, expected.unenterableCount);
            EXPECT_EQ(walked.unenterable, expected.unenterable);
            // Only the picked items are handed over, at their places in the order.
            EXPECT_EQ(parallelWalk(tree.path(), c.options, 0, accented, threads).items,
                sequentialWalk(tree.path(), c.options, 0, accented).items);
        }
    }
    const Walked everything = sequentialWalk(tree.path(), {}, 0, all);
    // The three folders named "locked": in the root, in B/deep and in Z/deep/er.
    EXPECT_EQ(everything.unenterableCount, 3u);
    // Each item in turn is the last one taken. Threads may already have failed to open a folder
    // that comes later in the order, and such a folder must not be counted yet.
    for (const Met& stop : everything.items) {
        const Walked expected = sequentialWalk(tree.path(), {}, stop.position, all);
        const Walked walked = parallelWalk(tree.path(), {}, stop.position, all, 4);
        ASSERT_EQ(walked.unenterableCount, expected.unenterableCount) << stop.path;
        ASSERT_EQ(walked.unenterable, expected.unenterable) << stop.path;
    }
}

TEST_F(ParallelWalk, AnUnreadableRootAndACancel)
{
    const auto all = [](const WalkItem&) { return true; };
    ParallelFolderWalk missing(tree.path("not-there"), {}, all, 4);
    EXPECT_EQ(missing.next(), nullptr);
    EXPECT_EQ(missing.status(), WalkStatus::rootUnreadable);

    std::atomic<bool> cancel { false };
    // The walk keeps a pointer to the flag, so the flag is declared first and destroyed last.
    ParallelFolderWalk walker(tree.path(), { .cancel = &cancel }, all, 4);
    ASSERT_NE(walker.next(), nullptr);
    cancel = true;
    // Items may already be waiting from the threads' work, but after a cancel none of them is
    // handed over.
    EXPECT_EQ(walker.next(), nullptr);
    EXPECT_EQ(walker.status(), WalkStatus::cancelled);
}

} // namespace
