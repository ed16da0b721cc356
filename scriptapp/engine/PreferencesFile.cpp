#include "scriptapp/engine/PreferencesFile.h"

#include "platform/appkit/DataFile.h"
#include "platform/carbon/ErrnoResults.h"
#include "platform/filemanager/Folders.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace scriptapp {
namespace {

const QString kFolderName = QStringLiteral("KestrinSoftware");
const QString kFileName = QStringLiteral("Kestrin Orvella for ID Prefs");

constexpr std::size_t kImageSize = UserPrefsImage::kSize;

// The image's bytes as the file holds them.
std::span<unsigned char, kImageSize> imageBytes()
{
    return std::span<unsigned char, kImageSize>(
        reinterpret_cast<unsigned char*>(&G_USERPREFS), kImageSize);
}

// The defaults, by file offset: 16-bit and 32-bit little-endian values.
struct DefaultValue {
    std::size_t offset;
    int width;
    SInt32 value;
};
constexpr DefaultValue kDefaults[] = {
    { 3634, 2, 0 }, // open-with applications
    { 12, 4, 0 }, // sort column
    { 52, 4, 3 }, // custom column option
    { 8, 4, 1 }, // sort order ascending
    { 3636, 4, 4 }, { 3640, 2, 0 }, // volumes
    { 12156, 4, 2 }, // the search's volume choice
    { 13188, 4, 857 }, // the script side's two values
    { 13192, 4, 675 }, { 13196, 4, 4 }, // double-click option
    { 13200, 4, 2 }, // stop-search item
    { 13204, 4, 5 }, // stop after this many matches
    { 13208, 4, 0 }, // dimensions in the document's units
};
constexpr std::size_t kReservedWords = 13212; // nine words, up to 13247
constexpr int kReservedWordCount = 9;

constexpr std::array<SInt32, 7> kStopSearchLimits = { 1, 2, 5, 10, 20, 50, 90 };
constexpr SInt32 kDefaultStopSearchLimit = 5;

void writeValue(std::size_t offset, int width, SInt32 value)
{
    unsigned char* at = imageBytes().data() + offset;
    if (width == 2)
        qToLittleEndian(SInt16(value), at);
    else
        qToLittleEndian(value, at);
}

// The fields the engine takes as counts and indexes, each brought into what it may hold.
void clampStoredFields()
{
    SettingsImage& settings = G_USERPREFS.settings;
    settings.setOpenWithCount(
        std::clamp<SInt16>(settings.openWithCount(), 0, kOpenWithApplicationSlots));
    settings.setVolumeCount(std::clamp<SInt16>(settings.volumeCount(), 0, kMountedVolumeLimit));
    settings.setMatchCount(0); // the matches themselves are not kept
    settings.setSortColumn(std::clamp(settings.sortColumn(), 0, kLastSortColumn));
    settings.setCustomColumnOption(
        std::clamp(settings.customColumnOption(), 0, kLastCustomColumnOption));
    settings.setFlags(settings.flags() | kExtendedSelectionBit);
    const SInt32 limit = G_USERPREFS.stopSearchLimit();
    if (std::find(kStopSearchLimits.begin(), kStopSearchLimits.end(), limit)
        == kStopSearchLimits.end())
        G_USERPREFS.setStopSearchLimit(kDefaultStopSearchLimit);
    const SInt32 unit = G_USERPREFS.dimensionsUnit();
    if (unit != 0 && (unit < 2 || unit > 6))
        G_USERPREFS.setDimensionsUnit(0);
}

// The whole file, only when it is a regular file of exactly the image's size.
bool readImageFile(const QString& path, std::array<unsigned char, kImageSize>& bytes)
{
    // Non-blocking: a named pipe at the path is not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && std::size_t(info.st_size) == kImageSize;
    std::size_t held = 0;
    while (read && held < kImageSize) {
        const ssize_t got = ::pread(fd, bytes.data() + held, kImageSize - held, off_t(held));
        if (got < 0 && errno == EINTR)
            continue;
        read = got > 0;
        held += read ? std::size_t(got) : 0;
    }
    ::close(fd);
    return read;
}

void saveAlert(const QString& message, const QString& explanation = {})
{
    EngineBeep();
    NoteAlert(message, explanation);
}

} // namespace

QString PreferencesFolderPath()
{
    const std::optional<QString> preferences
        = FindFolderPath(kUserDomain, kPreferencesFolderType, kDontCreateFolder);
    return preferences ? *preferences + QLatin1Char('/') + kFolderName : QString();
}

QString PreferencesFilePath()
{
    const QString folder = PreferencesFolderPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kFileName;
}

void GetPreferences()
{
    LoadDefaultUserPrefs();
    GetUserPrefs();
}

void LoadDefaultUserPrefs()
{
    for (const DefaultValue& field : kDefaults)
        writeValue(field.offset, field.width, field.value);
    for (int word = 0; word < kReservedWordCount; ++word)
        writeValue(kReservedWords + std::size_t(word) * 4, 4, 0);
    G_USERPREFS.settings.setFlags(G_USERPREFS.settings.flags() | kExtendedSelectionBit
        | kShowMasterPagesBit | kShowDuplicatesBit);
    G_USERPREFS.setAllowsRenaming(false);
}

bool GetUserPrefs()
{
    const QString path = PreferencesFilePath();
    if (path.isEmpty() || !QFileInfo(PreferencesFolderPath()).isDir())
        return false;
    std::array<unsigned char, kImageSize> bytes;
    if (!readImageFile(path, bytes))
        return false;
    std::memcpy(imageBytes().data(), bytes.data(), kImageSize);
    clampStoredFields();
    return true;
}

void TransferVariablesToUserPrefs()
{
    G_USERPREFS.settings = G_CURDLGSETTINGS;
}

void SavePreferences()
{
    const std::optional<QString> preferences
        = FindFolderPath(kUserDomain, kPreferencesFolderType, kCreateFolder);
    const QString folder = preferences ? *preferences + QLatin1Char('/') + kFolderName : QString();
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || (!folderInfo.exists() && !QDir().mkdir(folder))) {
        saveAlert(QStringLiteral("Can't save Orvella preferences. (-1)"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        saveAlert(QStringLiteral("Can't save Orvella preferences. (-2)"));
        return;
    }
    const auto bytes = imageBytes();
    int error = 0;
    if (!appkit::writeToFileAtomically(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
            folder + QLatin1Char('/') + kFileName, nullptr, &error))
        saveAlert(QStringLiteral("Can't save Orvella preferences."),
            QString::number(MacResultFromErrno(error)));
}

} // namespace scriptapp
