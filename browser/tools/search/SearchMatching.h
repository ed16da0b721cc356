#pragma once

// How the search compares the name of a file it meets with what it seeks.
//
// Missing pictures (mode 0): the names must be equal exactly, letter case included; with the
// match-file-and-folder option the folders that hold the file and the picture's last known
// path must have equal names too. A file matches at most one entry, the first still sought
// in order, which is then sought no more.
// Typed name (mode 1): the file's name holds the text, letter case and accents ignored; every
// entry is compared and none stops being sought.
// With the ignore-extensions option both names lose their last extension first.

#include "browser/tools/search/SearchEntries.h"
#include "platform/filemanager/SearchNames.h"

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct MatchOptions {
    SearchMode mode = SearchMode::missingPictures;
    bool ignoreExtensions = false;
    bool matchFileAndFolder = false; // missing pictures only

    bool operator==(const MatchOptions&) const = default;
};

// "a.b.tif" gives "a.b" and "photo." gives "photo"; a name without a dot, or whose only dot
// leads it (".tif"), stays as it is.
std::string_view WithoutLastExtension(std::string_view name);
QString WithoutLastExtension(const QString& name);

// The name of the folder holding the item at path: "Images" for "/Job/Images/logo.eps", "/"
// for an item of the root folder, "" for a bare name.
std::string_view ParentFolderName(std::string_view path);

class SoughtNames {
public:
    SoughtNames(std::vector<MissingImageEntry> entries, const MatchOptions& options);

    // The positions (in entries()) of the entries that the file at path matches, in order;
    // path is UTF-8 as the file system holds it, name its last component. In mode 0 the
    // matched entry is sought no more.
    void match(std::string_view path, std::string_view name, std::vector<std::size_t>* matched);
    // Whether match could find anything for the name, whatever has been found; changes
    // nothing, so any thread may ask while no match runs.
    bool mayMatch(std::string_view name) const;

    // Nothing is left to seek (mode 0 only ever runs out).
    bool exhausted() const { return remaining_ == 0; }
    const std::vector<MissingImageEntry>& entries() const { return entries_; }
    // The entries not found yet, in order.
    std::vector<MissingImageEntry> stillSought() const;

private:
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };
    using Index = std::unordered_map<std::string, std::vector<std::size_t>, TransparentHash,
        std::equal_to<>>;

    void matchExactly(
        std::string_view path, std::string_view name, std::vector<std::size_t>* matched);

    std::vector<MissingImageEntry> entries_;
    MatchOptions options_;
    std::vector<bool> found_;
    std::size_t remaining_ = 0;
    Index byName_; // mode 0: the compared name's UTF-8 to the entries, in order
    std::vector<std::string> folderNames_; // mode 0: each entry's folder name
    std::vector<filemanager::FoldedName> folded_; // mode 1: each entry's text
};
