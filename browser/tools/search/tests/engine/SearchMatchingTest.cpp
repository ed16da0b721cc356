// The name rules of both search modes, over small tables of sought entries and files met.
#include "browser/tools/search/SearchMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults serve the cases that look only at names: no path and id 1. Tests that tell entries
// apart afterwards, by picture or by folder, pass their own.
MissingImageEntry sought(const char* name, const char* path = "", qint64 id = 1)
{
    return { QString::fromUtf8(name), QString::fromUtf8(path), id };
}

// The entries each file matches, one list per file, the files met in order.
std::vector<std::vector<std::size_t>> matchesOf(
    SoughtNames& names, const std::vector<std::string>& paths)
{
    // One list is kept per file, empty when nothing matched, so that the result lines up with the
    // paths by index. The SoughtNames comes by reference and keeps its state from file to file, so
    // the order of the paths is part of each case.
    std::vector<std::vector<std::size_t>> all;
    for (const std::string& path : paths) {
        std::vector<std::size_t> matched;
        // A path without a slash makes rfind return npos; adding 1 wraps to 0, and the whole path
        // is taken as the name.
        names.match(path, std::string_view(path).substr(path.rfind('/') + 1), &matched);
        all.push_back(matched);
    }
    return all;
}

using Matches = std::vector<std::vector<std::size_t>>;

TEST(SearchMatching, EachModesRules)
{
    const MatchOptions exact;
    // After the mode come two switches, the first leaving out extensions and the second asking for
    // the parent folder's name as well.
    const MatchOptions exactNoExtension { SearchMode::missingPictures, true, false };
    const MatchOptions folderToo { SearchMode::missingPictures, false, true };
    const MatchOptions typed { SearchMode::typedName, false, false };
    const MatchOptions typedNoExtension { SearchMode::typedName, true, false };
    const struct {
        const char* what;
        MatchOptions options;
        std::vector<MissingImageEntry> entries;
        std::vector<std::string> files;
        // The numbers are indexes into entries, one list per file: { {}, { 0 } } says that the
        // first file matched nothing and the second matched entry 0.
        Matches expected;
    } cases[] = {
        { "mode 0 compares letter case", exact, { sought("Photo.tif") },
            { "/v/photo.tif", "/v/Photo.tif" }, { {}, { 0 } } },
        { "mode 0 wants the whole name", exact, { sought("logo.eps") },
            { "/v/logo.eps.bak", "/v/old logo.eps" }, { {}, {} } },
        { "mode 1 ignores case and accents", typed, { sought("cafe", "", -1) },
            { "/v/CAF\xC3\x89_1.tif", "/v/menu-cafe.psd", "/v/caffe.jpg" }, { { 0 }, { 0 }, {} } },
        { "mode 1 without extensions", typedNoExtension, { sought("photo.jpg") },
            { "/v/photo_2.tif", "/v/My Photo.psd", "/v/photo.jpg", "/v/phot.jpg" },
            { { 0 }, { 0 }, { 0 }, {} } },
        { "mode 1 with extensions", typed, { sought("photo.jpg") },
            { "/v/photo_2.tif", "/v/photo.jpg.bak" }, { {}, { 0 } } },
        { "mode 0 without extensions", exactNoExtension, { sought("scan.psd"), sought("a.b.tif") },
            { "/v/scan.tif", "/v/a.tif", "/v/a.b.eps" }, { { 0 }, {}, { 1 } } },
        { "mode 0 with the folder too", folderToo,
            { sought("logo.eps", "/Jobs/Job 12/Images/logo.eps") },
            { "/Volumes/Archive/Old/logo.eps", "/Volumes/Archive/Images/logo.eps" },
            { {}, { 0 } } },
        { "the root folder's own items", folderToo, { sought("logo.eps", "/logo.eps") },
            { "/Images/logo.eps", "/logo.eps" }, { {}, { 0 } } },
        { "two pictures of one name need two files", exact,
            { sought("boats.jpg", "/a/boats.jpg", 1), sought("boats.jpg", "/b/boats.jpg", 2) },
            { "/v/x/boats.jpg", "/v/y/boats.jpg", "/v/z/boats.jpg" }, { { 0 }, { 1 }, {} } },
        { "mode 1 compares every entry", typed, { sought("logo"), sought("go") }, { "/v/logo.png" },
            { { 0, 1 } } },
    };
    // Without extensions, typed "photo.jpg" is cut to "photo", which "photo_2" and "My Photo"
    // contain and "phot" does not. In mode 0 only the last extension goes: "a.b.tif" becomes
    // "a.b", so it meets "a.b.eps" but not "a.tif". With the folder too, the entry's "Images" must
    // equal the file's parent folder, while the folders above may differ.
    for (const auto& c : cases) {
        // Built anew for each case, because a mode 0 match uses up its entry: the third boats.jpg
        // finds nothing once both pictures have a file.
        SoughtNames names(c.entries, c.options);
        EXPECT_EQ(matchesOf(names, c.files), c.expected) << c.what;
    }
}

// In mode 0 an entry is dropped after its first file, while the indexes reported stay those of the
// table passed in.
TEST(SearchMatching, FoundEntriesAreSoughtNoMore)
{
    SoughtNames names({ sought("a.tif", "", 1), sought("b.tif", "", 2), sought("a.tif", "", 3) },
        MatchOptions {});
    EXPECT_EQ(matchesOf(names, { "/v/a.tif", "/v/b.tif" }), (Matches { { 0 }, { 1 } }));
    ASSERT_EQ(names.stillSought().size(), 1u);
    // The first a.tif took picture 1 and b.tif took picture 2, which leaves the second entry of
    // the name a.tif, with id 3.
    EXPECT_EQ(names.stillSought()[0].pictureID, 3);
    EXPECT_FALSE(names.exhausted());
    // The entry left is still reported as index 2, not renumbered to 0. The second a.tif comes too
    // late, as no entry of that name is left.
    EXPECT_EQ(matchesOf(names, { "/w/a.tif", "/w/a.tif" }), (Matches { { 2 }, {} }));
    EXPECT_TRUE(names.exhausted());

    // A typed name is never used up: it may match any number of files, so a match must not end the
    // search.
    SoughtNames typed({ sought("a") }, { SearchMode::typedName, false, false });
    matchesOf(typed, { "/v/a.tif" });
    EXPECT_FALSE(typed.exhausted());
}

TEST(SearchMatching, ExtensionsAndFolderNames)
{
    // Only the part from the last dot on is cut. A name that begins with its only dot is kept
    // whole, so ".tif" does not become an empty name.
    const struct {
        const char* name;
        const char* withoutExtension;
    } extensions[] = {
        { "a.b.tif", "a.b" },
        { "photo.", "photo" },
        { ".tif", ".tif" },
        { "README", "README" },
        { "", "" },
    };
    for (const auto& c : extensions) {
        // The std::string_view and QString overloads must agree, so both run over the same table.
        EXPECT_EQ(WithoutLastExtension(std::string_view(c.name)), c.withoutExtension) << c.name;
        EXPECT_EQ(WithoutLastExtension(QString::fromUtf8(c.name)), c.withoutExtension) << c.name;
    }
    // An item directly under the root gives "/", whereas a bare name gives an empty string, so the
    // two stay distinct. A doubled slash does not count as an empty folder name.
    const struct {
        const char* path;
        const char* folder;
    } folders[] = {
        { "/Jobs/Images/logo.eps", "Images" },
        { "/logo.eps", "/" },
        { "Images/logo.eps", "Images" },
        { "logo.eps", "" },
        { "/Jobs//logo.eps", "Jobs" },
    };
    for (const auto& c : folders)
        EXPECT_EQ(ParentFolderName(c.path), c.folder) << c.path;
}

} // namespace
