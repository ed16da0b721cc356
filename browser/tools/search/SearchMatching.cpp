/*
 * Compares the names of files met with the names sought, in one of two ways set by the mode. The
 * constructor prepares the entries once: for missing pictures a hash index from name to entry
 * positions, for a typed name a list of folded texts that is scanned from the start. match reads
 * these tables and, for missing pictures, uses up the entry it reports, while mayMatch reads them
 * without touching found_ or remaining_.
 */
#include "browser/tools/search/SearchMatching.h"

#include <algorithm>

namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

std::string_view WithoutLastExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

QString WithoutLastExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? name : name.left(dot);
}

std::string_view ParentFolderName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    std::string_view parent = path.substr(0, slash);
    // Repeated slashes are dropped: "/Job//a.tif" is cut to "/Job/", then to "/Job", and gives
    // "Job".
    while (!parent.empty() && parent.back() == '/')
        parent.remove_suffix(1);
    if (parent.empty())
        return "/";
    const std::size_t start = parent.rfind('/');
    return start == std::string_view::npos ? parent : parent.substr(start + 1);
}

SoughtNames::SoughtNames(std::vector<MissingImageEntry> entries, const MatchOptions& options)
    : entries_(std::move(entries))
    , options_(options)
    , found_(entries_.size(), false)
    , remaining_(entries_.size())
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const MissingImageEntry& entry = entries_[i];
        const QString name
            = options_.ignoreExtensions ? WithoutLastExtension(entry.fileName) : entry.fileName;
        if (options_.mode == SearchMode::typedName) {
            // The mode is the same for all entries, so positions in folded_, or in folderNames_ in
            // the other mode, equal positions in entries_.
            folded_.emplace_back(name);
            continue;
        }
        byName_[utf8(name)].push_back(i);
        // ParentFolderName returns a view into a temporary string that lives only to the end of
        // this statement; folderNames_ holds strings and so keeps its own copy.
        folderNames_.emplace_back(ParentFolderName(utf8(entry.filePath)));
    }
}

// Appends to matched and does not clear it, so the caller must pass an empty vector to get this
// file's matches alone.
void SoughtNames::match(
    std::string_view path, std::string_view name, std::vector<std::size_t>* matched)
{
    const std::string_view compared = options_.ignoreExtensions ? WithoutLastExtension(name) : name;
    if (options_.mode == SearchMode::missingPictures) {
        matchExactly(path, compared, matched);
        return;
    }
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (folded_[i].isInName(compared))
            matched->push_back(i);
    }
}

bool SoughtNames::mayMatch(std::string_view name) const
{
    const std::string_view compared = options_.ignoreExtensions ? WithoutLastExtension(name) : name;
    if (options_.mode == SearchMode::missingPictures)
        return byName_.contains(compared);
    return std::any_of(folded_.begin(), folded_.end(),
        [compared](const filemanager::FoldedName& text) { return text.isInName(compared); });
}

void SoughtNames::matchExactly(
    std::string_view path, std::string_view name, std::vector<std::size_t>* matched)
{
    if (remaining_ == 0)
        return;
    const auto candidates = byName_.find(name);
    if (candidates == byName_.end())
        return;
    // With two entries named "logo.eps", the first file of that name takes the first entry and the
    // second file the next. When folders must match too, an entry from another folder is passed
    // over and stays sought.
    for (const std::size_t i : candidates->second) {
        if (found_[i])
            continue;
        if (options_.matchFileAndFolder && folderNames_[i] != ParentFolderName(path))
            continue;
        found_[i] = true;
        --remaining_;
        matched->push_back(i);
        return;
    }
}

// In typed-name mode found_ is never set, so this returns all the entries.
std::vector<MissingImageEntry> SoughtNames::stillSought() const
{
    std::vector<MissingImageEntry> left;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!found_[i])
            left.push_back(entries_[i]);
    }
    return left;
}
