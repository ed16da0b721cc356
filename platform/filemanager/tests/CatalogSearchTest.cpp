/*
 * Checks name matching, the resumable catalog search and the File Manager's iterator calls, partly
 * against one another. The name tests need no disk, while the others build a small file tree anew
 * for each test. The result of one large batch serves as the reference order: smaller batches must
 * add up to a prefix of it, and the paths from FSCatalogSearch must equal those of a direct
 * CatalogSearch. A search object or an iterator carries its position from call to call, so the
 * order of calls within a test matters.
 */
#include "platform/filemanager/CatalogSearch.h"

#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/SearchNames.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using filemanager::CatalogCriteria;
using filemanager::CatalogMatch;
using filemanager::CatalogSearch;
using filemanager::CatalogSearchStatus;

// Both spellings of an accented letter must give the same answer: precomposed É is the two bytes
// C3 89, while a plain E followed by the combining mark CC 81 takes three. Accents are ignored on
// either side, so "café" also finds "Cafe.tif".
TEST(SearchNames, LetterCaseAndAccentsAreIgnored)
{
    // The last two rows fix the empty cases: an empty text is found in a name, but a text is not
    // found in an empty name. "caffe.jpg" shows that the letters must follow one another without a
    // gap.
    const struct {
        const char* text;
        const char* name;
        bool found;
    } cases[] = {
        { "cafe", "CAF\xC3\x89_1.tif", true }, // É precomposed
        { "cafe", "CAFE\xCC\x81_2.tif", true }, // E and a combining acute
        { "cafe", "menu-cafe.psd", true },
        { "cafe", "caffe.jpg", false },
        { "LOGO", "logo-final.eps", true },
        { "caf\xC3\xA9", "Cafe.tif", true },
        { "\xC3\xA9t\xC3\xA9", "Summer \xC3\x89T\xC3\x89.jpg", true },
        { "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC-map.png", true },
        { "\xE6\x97\xA5", "map.png", false },
        { "", "anything", true },
        { "x", "", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filemanager::FoldedName(QString::fromUtf8(c.text)).isInName(c.name), c.found)
            << c.text << " in " << c.name;
    }
}

// Names beyond ASCII are folded code point by code point from a table: the answer must be the
// one of folding the whole name, for marks between letters, folds to several letters, to
// none and to other scripts, and for bytes that are no UTF-8.
TEST(SearchNames, FoldingByCodePointAnswersAsFoldingTheWholeName)
{
    // The raw byte pieces are cut or invalid UTF-8: a lone lead byte, a sequence short of its last
    // byte, an encoded surrogate, an overlong form. Joined with the next piece, they test where
    // decoding picks up again.
    const char* const pieces[]
        = { "a", "Fi", "ss", "k", "e", "\u00e9", "e\u0301", "\u0301", "\u00df", "\u1e9e", "\u212a",
              "\ufb01", "\u0130", "\u00c5", "\u03a3", "\u65e5", "\u0308\u0323", "\U0001d400",
              "\U0001f600", "\xff", "\xc3", "\xe6\x97", "\xed\xa0\x80", "\xc0\xaf", "-" };
    const char* const texts[]
        = { "fi", "ss", "k", "e", "ae", "efi", "ia", "a-", "eee", "\u00e9", "sk", "s-e" };
    std::vector<std::string> names;
    // Each ordered pair of the 25 pieces gets each of the four endings, which gives 25 × 25 × 4 =
    // 2500 names. With 12 texts that makes 30000 comparisons, including matches that run across a
    // joint, such as "ia" in "Fi" + "a".
    for (const char* first : pieces) {
        for (const char* second : pieces) {
            for (const char* third : { "", "a", "\u00e9", "\xff" })
                names.push_back(std::string(first) + second + third);
        }
    }
    for (const char* text : texts) {
        const filemanager::FoldedName folded(QString::fromUtf8(text));
        // This is the reference answer: text and name are each folded as a whole string, and one
        // is looked for in the other.
        const QString wanted = filemanager::foldForSearch(QString::fromUtf8(text));
        for (const std::string& name : names) {
            const bool whole
                = filemanager::foldForSearch(QString::fromUtf8(name.data(), qsizetype(name.size())))
                      .contains(wanted);
            // An ASSERT ends the test at the first mismatch, so a broken fold reports one pair
            // instead of thousands.
            ASSERT_EQ(folded.isInName(name), whole) << text << " in " << name;
        }
    }
}

// 30 files holding "logo" spread over folders, among others that must not match: a folder
// named so, hidden ones, one inside a package.
class CatalogSearchTree : public ::testing::Test {
protected:
    // The remainder by 4 deals the files out in turn: folders 0 and 1 get 8 each, folders 2 and 3
    // get 7. Numbers are padded to two digits so that name order within a folder is also number
    // order.
    CatalogSearchTree()
    {
        for (int i = 0; i < 30; ++i)
            tree.add(QString("Jobs/%1/Logo-%2.eps").arg(i % 4).arg(i, 2, 10, QChar('0')));
        tree.add("Jobs/other.tif");
        tree.addFolder("Jobs/logo-folder");
        tree.add("Jobs/.logo-hidden.eps");
        tree.add(".cache/logo.eps");
        tree.add("Tool.app/Contents/Resources/logo.png");
    }

    // Cuts the tree's root and the slash after it from each path, so expectations need not know
    // where the tree lies. It relies on every match being below the root, since only the length of
    // the prefix is used and its text is not compared.
    std::vector<std::string> relative(const std::vector<CatalogMatch>& matches) const
    {
        const std::string prefix = QFile::encodeName(tree.path()).toStdString() + "/";
        std::vector<std::string> paths;
        for (const CatalogMatch& m : matches)
            paths.push_back(m.path.substr(prefix.size()));
        return paths;
    }

    testsupport::FixtureTree tree;
};

TEST_F(CatalogSearchTree, BatchesResumeInEnumerationOrderUpToTheLimit)
{
    std::vector<CatalogMatch> all;
    // This run has no limit and a batch larger than the 30 matches, so one call reaches the end.
    // Its result is the reference for the batched runs below.
    CatalogSearch whole(tree.path(), { .partialName = "LOGO" });
    EXPECT_EQ(whole.nextBatch(1000, &all), CatalogSearchStatus::endOfCatalog);
    ASSERT_EQ(all.size(), 30u) << "no folder, hidden item or package content";
    EXPECT_EQ(relative(all).front(), "Jobs/0/Logo-00.eps");
    // The last match is number 27 and not 29, because the walk goes folder by folder: 29 lies in
    // Jobs/1, while Jobs/3 ends with 27.
    EXPECT_EQ(relative(all).back(), "Jobs/3/Logo-27.eps");

    // A limit of 0 means none. With batches of 10 the third call delivers the thirtieth match but
    // still answers "more", as a full batch stops the search before it has seen the end; only the
    // fourth, empty call reports it. With a limit of 25 the calls give 10, 10 and 5, and a further
    // call repeats the status with nothing. When batch and limit are filled together, as with 20
    // and 20, the limit is what gets reported.
    const struct {
        std::size_t batch;
        std::size_t limit;
        std::vector<std::size_t> sizes;
        std::vector<CatalogSearchStatus> statuses;
    } cases[] = {
        { 10, 0, { 10, 10, 10, 0 },
            { CatalogSearchStatus::more, CatalogSearchStatus::more, CatalogSearchStatus::more,
                CatalogSearchStatus::endOfCatalog } },
        { 10, 25, { 10, 10, 5, 0 },
            { CatalogSearchStatus::more, CatalogSearchStatus::more,
                CatalogSearchStatus::matchLimitReached, CatalogSearchStatus::matchLimitReached } },
        { 20, 20, { 20, 0 },
            { CatalogSearchStatus::matchLimitReached, CatalogSearchStatus::matchLimitReached } },
        { 40, 0, { 30 }, { CatalogSearchStatus::endOfCatalog } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "batch " << c.batch << " limit " << c.limit);
        CatalogSearch search(tree.path(), { .partialName = "logo", .matchLimit = c.limit });
        std::vector<CatalogMatch> seen;
        for (std::size_t call = 0; call < c.sizes.size(); ++call) {
            std::vector<CatalogMatch> batch;
            EXPECT_EQ(search.nextBatch(c.batch, &batch), c.statuses[call]) << "call " << call;
            EXPECT_EQ(batch.size(), c.sizes[call]) << "call " << call;
            seen.insert(seen.end(), batch.begin(), batch.end());
        }
        std::vector<std::string> expected = relative(all);
        // Cuts the reference to as many matches as were delivered, so a limit of 25 is compared
        // with the first 25 and a lost, repeated or reordered match shows up.
        expected.resize(seen.size());
        EXPECT_EQ(relative(seen), expected) << "each batch goes on where the last one stopped";
    }
}

TEST_F(CatalogSearchTree, WhatItPassesOverAndCancel)
{
    std::vector<CatalogMatch> found;
    // The count of 34 is the 30 files plus four: the folder "logo-folder", ".logo-hidden.eps",
    // "logo.eps", which is hidden only through its folder ".cache", and the picture inside
    // Tool.app.
    CatalogSearch everything(tree.path(),
        { .partialName = "logo",
            .items = filemanager::CatalogItems::all,
            .skipHidden = false,
            .skipPackageContents = false });
    EXPECT_EQ(everything.nextBatch(100, &found), CatalogSearchStatus::endOfCatalog);
    EXPECT_EQ(found.size(), 34u) << "the folder, two hidden files and the package's file too";

    // The flag is already set before the first call, so the search has to look at it before it
    // hands out a match.
    std::atomic<bool> cancel { true };
    CatalogSearch cancelled(tree.path(), { .partialName = "logo" }, &cancel);
    found.clear();
    EXPECT_EQ(cancelled.nextBatch(10, &found), CatalogSearchStatus::cancelled);
    EXPECT_TRUE(found.empty());
    // A root that does not exist is no failure of the constructor; the first batch reports it.
    CatalogSearch nowhere(tree.path("missing"), {});
    EXPECT_EQ(nowhere.nextBatch(10, &found), CatalogSearchStatus::rootUnreadable);
}

std::u16string utf16(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

// The calls as the XTension's volume search makes them: the volume's root, a subtree
// iterator, files only, hidden items and package contents passed over.
TEST_F(CatalogSearchTree, FSCatalogSearchOverAVolume)
{
    // Volumes are numbered downwards from -100 in the order of the table, so "/" is -100 and the
    // tree is -101. No entry has the number -105.
    const InstalledVolumeTable volumes({ { "/", "Root" }, { tree.path(), "Pictures" } });
    FSRef root;
    ASSERT_EQ(FSGetVolumeInfo(-101, &root), noErr);
    EXPECT_EQ(FSGetVolumeInfo(-105, &root), nsvErr);
    FSIterator iterator = nullptr;
    ASSERT_EQ(FSOpenIterator(&root, kFSIterateSubtree, &iterator), noErr);

    // The criteria only point at these characters and take the length separately, so the string
    // must live as long as the searches that use them.
    const std::u16string name = utf16("Logo");
    // The mask picks the folder flag and the wanted value leaves it zero: only items whose flag is
    // clear match, which means files.
    FSCatalogInfo wanted {};
    FSCatalogInfo mask {};
    mask.nodeFlags = kFSNodeIsDirectoryMask;
    FSSearchParams criteria {};
    criteria.searchBits = 0x00180005;
    criteria.searchNameLength = name.size();
    criteria.searchName = reinterpret_cast<const UniChar*>(name.data());
    criteria.searchInfo1 = &wanted;
    criteria.searchInfo2 = &mask;

    std::vector<std::string> paths;
    OSStatus status = noErr;
    std::vector<ItemCount> batches;
    // The status is looked at only after the batch has been taken in. The call that reports the
    // end also brings the last 6 matches, and leaving the loop right after the call would lose
    // them.
    while (status == noErr) {
        FSRef refs[12];
        FSCatalogInfo infos[12];
        ItemCount found = 0;
        // Starts as true so that the check below proves the call wrote its answer.
        Boolean changed = true;
        status = FSCatalogSearch(iterator, &criteria, 12, &found, &changed,
            kFSCatInfoNodeFlags | kFSCatInfoVolume, infos, refs);
        EXPECT_FALSE(changed);
        batches.push_back(found);
        for (ItemCount i = 0; i < found; ++i) {
            UInt8 path[4096];
            ASSERT_EQ(FSRefMakePath(&refs[i], path, sizeof path), noErr);
            paths.emplace_back(reinterpret_cast<const char*>(path));
            EXPECT_EQ(infos[i].nodeFlags, 0);
            EXPECT_EQ(infos[i].volume, -101);
        }
    }
    EXPECT_EQ(status, errFSNoMoreItems);
    EXPECT_EQ(batches, (std::vector<ItemCount> { 12, 12, 6 }))
        << "the last batch comes with the end";
    // The same search without the File Manager calls must give the same paths in the same order.
    std::vector<CatalogMatch> direct;
    CatalogSearch(tree.path(), { .partialName = "logo" }).nextBatch(100, &direct);
    std::vector<std::string> directPaths;
    for (const CatalogMatch& m : direct)
        directPaths.push_back(m.path);
    EXPECT_EQ(paths, directPaths);
    // Starts at 7 to show that the call sets the count to zero. An iterator that has reached its
    // end stays there, and the optional outputs may be null.
    ItemCount none = 7;
    EXPECT_EQ(FSCatalogSearch(iterator, &criteria, 12, &none, nullptr, 0, nullptr, nullptr),
        errFSNoMoreItems);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(FSCloseIterator(iterator), noErr);

    // Eight bytes cannot hold the root's path and its end mark: the call must refuse instead of
    // cutting the path short.
    UInt8 small[8];
    EXPECT_EQ(FSRefMakePath(&root, small, sizeof small), pathTooLongErr);
}

TEST_F(CatalogSearchTree, FSCatalogSearchRefusesWhatItDoesNotOffer)
{
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(
                  reinterpret_cast<const UInt8*>(QFile::encodeName(tree.path("Jobs")).constData()),
                  &folder, nullptr),
        noErr);
    // One character more than the 255 allowed.
    const std::u16string longName(256, u'x');
    FSCatalogInfo info {};
    FSCatalogInfo lockedMask {};
    // The flag sits in the mask, with valid information beside it, so the refusal can only come
    // from asking about a flag other than the folder flag.
    lockedMask.nodeFlags = 0x0001;
    std::atomic<bool> cancel { true };
    const struct {
        const char* what;
        FSSearchParams criteria;
        OSStatus status;
    } cases[] = {
        { "a name over 255 characters",
            { 0, fsSBPartialName, longName.size(),
                reinterpret_cast<const UniChar*>(longName.data()), nullptr, nullptr, nullptr },
            paramErr },
        { "an unknown search bit", { 0, 0x2, 0, nullptr, nullptr, nullptr, nullptr }, paramErr },
        { "a node flag other than the folder flag",
            { 0, fsSBFlAttrib, 0, nullptr, &info, &lockedMask, nullptr }, paramErr },
        { "attributes without catalog information",
            { 0, fsSBFlAttrib, 0, nullptr, nullptr, nullptr, nullptr }, paramErr },
        { "cancelled", { 0, fsSBPartialName, 0, nullptr, nullptr, nullptr, &cancel },
            userCanceledErr },
    };
    // Each case gets an iterator of its own, so that a refused or cancelled search cannot
    // influence the next one.
    for (const auto& c : cases) {
        FSIterator iterator = nullptr;
        ASSERT_EQ(FSOpenIterator(&folder, kFSIterateSubtree, &iterator), noErr);
        ItemCount found = 0;
        EXPECT_EQ(FSCatalogSearch(iterator, &c.criteria, 10, &found, nullptr, 0, nullptr, nullptr),
            c.status)
            << c.what;
        FSCloseIterator(iterator);
    }

    // Even criteria that ask for nothing are refused here, because searching needs an iterator
    // opened for the subtree.
    FSIterator flat = nullptr;
    ASSERT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &flat), noErr);
    ItemCount found = 0;
    FSSearchParams any {};
    EXPECT_EQ(FSCatalogSearch(flat, &any, 10, &found, nullptr, 0, nullptr, nullptr),
        errFSBadIteratorFlags);
    FSCloseIterator(flat);

    FSRef file;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(
                                QFile::encodeName(tree.path("Jobs/other.tif")).constData()),
                  &file, nullptr),
        noErr);
    FSIterator none = nullptr;
    EXPECT_EQ(FSOpenIterator(&file, kFSIterateSubtree, &none), dirNFErr);
    EXPECT_EQ(
        FSPathMakeRef(reinterpret_cast<const UInt8*>("/no/such/item"), &file, nullptr), fnfErr);
}

// The flat walk of the XTension's folder search: one item per call, the folder's whole
// content (hidden items too: the caller judges them), nothing lost at the end.
TEST_F(CatalogSearchTree, BulkCatalogInformationOfAFolderOneItemPerCall)
{
    FSRef jobs;
    Boolean isFolder = false;
    ASSERT_EQ(FSPathMakeRef(
                  reinterpret_cast<const UInt8*>(QFile::encodeName(tree.path("Jobs")).constData()),
                  &jobs, &isFolder),
        noErr);
    EXPECT_TRUE(isFolder);
    // The folder's own id is fetched first, as each item met below must name it as its parent.
    FSCatalogInfo jobsInfo {};
    ASSERT_EQ(FSGetCatalogInfo(&jobs, kFSCatInfoNodeID | kFSCatInfoNodeFlags, &jobsInfo), noErr);
    EXPECT_EQ(jobsInfo.nodeFlags, kFSNodeIsDirectoryMask);

    FSIterator iterator = nullptr;
    ASSERT_EQ(FSOpenIterator(&jobs, kFSIterateFlat, &iterator), noErr);
    std::vector<std::pair<QString, bool>> items;
    // Here the end comes with a count of 0, unlike FSCatalogSearch, whose end can bring matches.
    // Breaking out on the first error therefore loses no item.
    for (;;) {
        ItemCount got = 0;
        FSCatalogInfo info {};
        FSRef ref;
        HFSUniStr255 name {};
        const OSErr err = FSGetCatalogInfoBulk(iterator, 1, &got, nullptr,
            kFSCatInfoNodeFlags | kFSCatInfoParentDirID | kFSCatInfoNodeID, &info, &ref, &name);
        if (err != noErr) {
            EXPECT_EQ(err, errFSNoMoreItems);
            EXPECT_EQ(got, 0u);
            break;
        }
        ASSERT_EQ(got, 1u);
        EXPECT_EQ(info.parentDirID, jobsInfo.nodeID);
        // The reference handed out by the walk must lead to the same item: asking again through it
        // has to give the same two ids.
        FSCatalogInfo again {};
        ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNodeID | kFSCatInfoParentDirID, &again), noErr);
        EXPECT_EQ(again.nodeID, info.nodeID);
        EXPECT_EQ(again.parentDirID, jobsInfo.nodeID);
        // The name is counted in UTF-16 units, so its length is passed along instead of looking
        // for an end mark.
        items.emplace_back(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(name.unicode), name.length),
            info.nodeFlags & kFSNodeIsDirectoryMask);
    }
    FSCloseIterator(iterator);
    // The items come in name order, and the files inside folders 0 to 3 are absent because a flat
    // iterator does not descend.
    const std::vector<std::pair<QString, bool>> expected
        = { { ".logo-hidden.eps", false }, { "0", true }, { "1", true }, { "2", true },
              { "3", true }, { "logo-folder", true }, { "other.tif", false } };
    EXPECT_EQ(items, expected);
}

} // namespace
