/*
 * Groups the missing pictures by file name and old path, looks for those names in a folder and
 * relinks the rows to the files found. RelinkOtherMissingPictures builds the groups, then either
 * walks the folder tree or tests one path for each name. Hits go to a LookUp, which asks the
 * question if needed, relinks the group's rows and counts successes. A refused question or a
 * cancel ends the search, and relinks already made stay and are counted.
 */
#include "carbon/v5/OtherMissingPictures.h"

#include "browser/core/RunCancel.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/PictureLists.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/FolderWalker.h"

#include <QFileInfo>

#include <map>
#include <vector>

namespace carbon::v5 {

namespace {

constexpr std::int32_t kArrowsEveryItems = 500;
constexpr std::int32_t kArrowsEveryRows = 20;

// The missing rows of one old path.
struct MissingFile {
    QString oldPath;
    std::vector<std::int32_t> rows;
};

// Keeps what must last through one look-up: whether the question was asked and how many relinks
// succeeded. It holds the hooks by reference, so they must outlive it.
class LookUp {
public:
    LookUp(std::int32_t type, const OtherMissingHooks& hooks)
        : type_(type)
        , hooks_(hooks)
    {
    }

    // False when the look-up must end (the question was refused).
    bool relink(const MissingFile& missing, const QString& name, const QString& path)
    {
        // Other types report success without relinking, so the search runs on.
        if (type_ != kLookUpRelink && type_ != kLookUpAsk)
            return true;
        if (type_ == kLookUpAsk && !asked_) {
            // Set before asking, so the question comes once however many files are found. Without
            // an askUpdate hook the answer counts as a refusal.
            asked_ = true;
            if (!hooks_.askUpdate || !hooks_.askUpdate(name))
                return false;
        }
        FSRef reference;
        const QByteArray bytes = QFileInfo(path).absoluteFilePath().toUtf8();
        // Made once for all the group's rows. If it fails, each row gets fnfErr, unless relinkBox
        // is set, which works from the path instead.
        const bool made
            = FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &reference, nullptr)
            == noErr;
        for (const std::int32_t row : missing.rows) {
            const boxid32 box = PicLists<picinfo>().full[row].header.boxID;
            const XTError error = hooks_.relinkBox ? hooks_.relinkBox(box, path)
                : made                             ? ReLinkPictureWithNewPath(box, reference)
                                                   : XTError(fnfErr);
            if (error == XT_NOERR) {
                ++relinked_;
                if (hooks_.relinked)
                    hooks_.relinked(relinked_);
            } else if (hooks_.failed) {
                hooks_.failed(error);
            }
            // Marked after success and failure alike. A failed row neither stops the others nor
            // ends the look-up.
            SetRefreshRowFlagInFullList<picinfo>(row);
        }
        return true;
    }
    std::int32_t relinked() const { return relinked_; }

private:
    std::int32_t type_;
    const OtherMissingHooks& hooks_;
    bool asked_ = false;
    std::int32_t relinked_ = 0;
};

void animate(const OtherMissingHooks& hooks)
{
    if (hooks.animate)
        hooks.animate();
}

// The missing rows by file name, each name's rows by old path in list order.
std::map<QString, std::vector<MissingFile>> missingByName()
{
    std::map<QString, std::vector<MissingFile>> byName;
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        if (GetPictureStatusFromFullList<picinfo>(row) != XT_CARBON_MISSING)
            continue;
        std::vector<MissingFile>& files = byName[GetPictureNameCFStringFromFullList<picinfo>(row)];
        const QString oldPath = full[row].path.toQString();
        // If rows 3 and 7 were at /A/pic.tif and row 5 at /B/pic.tif, "pic.tif" gets two groups,
        // {3, 7} and {5}.
        auto same = std::find_if(files.begin(), files.end(),
            [&](const MissingFile& file) { return file.oldPath == oldPath; });
        if (same == files.end())
            same = files.insert(files.end(), MissingFile { oldPath, {} });
        same->rows.push_back(row);
    }
    return byName;
}

} // namespace

bool LooksForOtherMissingPictures(std::int32_t diskFile, std::int32_t type, std::int32_t panel)
{
    return diskFile != kNoDiskFile && !(panel == kSearchPanel && type == 3);
}

std::int32_t RelinkOtherMissingPictures(
    const QString& folder, std::int32_t type, bool subfolders, const OtherMissingHooks& hooks)
{
    LookUp lookUp(type, hooks);
    RunCancel cancel;
    std::map<QString, std::vector<MissingFile>> missing = missingByName();
    if (subfolders) {
        filemanager::WalkOptions options;
        filemanager::FolderWalker walker(folder, options);
        std::int32_t items = 0;
        // The walk stops early once no name is left to find.
        while (!missing.empty()) {
            const filemanager::WalkItem* item = walker.next();
            if (!item)
                break;
            if (++items % kArrowsEveryItems == 0)
                animate(hooks);
            if (item->kind == filemanager::ItemKind::file) {
                const QString name
                    = QString::fromUtf8(item->name.data(), qsizetype(item->name.size()));
                if (auto found = missing.find(name); found != missing.end()) {
                    const QString path
                        = QString::fromUtf8(item->path.data(), qsizetype(item->path.size()));
                    if (!lookUp.relink(found->second.front(), name, path))
                        break;
                    // A found file uses up one old path. With two old paths for the same name, the
                    // first file met takes the first group and a second file, in another
                    // subfolder, takes the next. Dropping emptied names is what lets the loop end
                    // early.
                    found->second.erase(found->second.begin());
                    if (found->second.empty())
                        missing.erase(found);
                }
            }
            if (cancel.canceled())
                break;
        }
        return lookUp.relinked();
    }
    std::int32_t rows = 0;
    for (const auto& [name, files] : missing) {
        // A folder holds only one file of a name, so here all of the name's groups are relinked to
        // the same file, unlike in the walk above.
        const QString candidate = folder + u'/' + name;
        bool refused = false;
        for (const MissingFile& file : files) {
            rows += std::int32_t(file.rows.size());
            if (rows % kArrowsEveryRows == 0)
                animate(hooks);
            // The file is tested first, so no question is asked for a name that isn't there.
            // isFile also turns down a folder of that name.
            if (QFileInfo(candidate).isFile() && !lookUp.relink(file, name, candidate)) {
                refused = true;
                break;
            }
        }
        // The inner break leaves only the groups of one name, so the flag carries the refusal out
        // here. Cancelling is noticed between names, not between rows.
        if (refused || cancel.canceled())
            break;
    }
    return lookUp.relinked();
}

} // namespace carbon::v5
