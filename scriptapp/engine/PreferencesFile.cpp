/*
 * Moves the preference image between memory and its file, and brings values that the engine uses
 * unchecked into range. One table of fields supplies both the defaults and the rules. Loading sets
 * the defaults first, then lets a complete file replace the image and clamps the result; a failed
 * read is silent and leaves the defaults. Saving writes the image as it stands, so
 * TransferVariablesToUserPrefs has to run first if the current dialog settings are to be included.
 */
#include "scriptapp/engine/PreferencesFile.h"

#include "carbon/common/PreferenceLayout.h"
#include "platform/appkit/DataFile.h"
#include "platform/carbon/ErrnoResults.h"
#include "platform/filemanager/Folders.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstdint>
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
    // A view of the live preferences, not a copy: writing through it changes them at once. C++
    // lets unsigned char alias any object, which is what allows this cast.
    return std::span<unsigned char, kImageSize>(
        reinterpret_cast<unsigned char*>(&G_USERPREFS), kImageSize);
}

using carbon::Field;
using carbon::Fields;
using carbon::InRange;
using carbon::OneOf;
using I = carbon::PrefItem;
using T = carbon::PrefType;

constexpr std::int64_t k0[] = { 0 };
constexpr std::int64_t k1[] = { 1 };
constexpr std::int64_t k2[] = { 2 };
constexpr std::int64_t k3[] = { 3 };
constexpr std::int64_t k4[] = { 4 };
constexpr std::int64_t k5[] = { 5 };
constexpr std::int64_t kScriptValues[] = { 857, 675 };
constexpr std::int64_t kStopAfterLimits[] = { 1, 2, 5, 10, 20, 50, 90 };
// There is no 1 here, so a stored 1 is not an accepted choice although it lies between 0 and 6.
constexpr std::int64_t kDimensionsUnits[] = { 0, 2, 3, 4, 5, 6 };

// The fields with a default or a rule, at the file's offsets; the settings image is bytes 4
// to 13195. The flags bytes at 0 and 4 are set bit by bit (LoadDefaultUserPrefs).
constexpr carbon::PrefField kFields[] = {
    Field(I::sortOrder, 8, T::i32, k1),
    Field(I::sortColumn, 12, T::i32, k0, InRange(0, kLastSortColumn)),
    Field(I::customColumn, 52, T::i32, k3, InRange(0, kLastCustomColumnOption)),
    Field(I::openWithCount, 3634, T::i16, k0, InRange(0, kOpenWithApplicationSlots)),
    Field(I::unusedWord, 3636, T::i32, k4),
    Field(I::volumeCount, 3640, T::i16, k0, InRange(0, kMountedVolumeLimit)),
    Field(I::selectedVolumeRow, 12156, T::i32, k2),
    Field(I::matchCount, 12160, T::i32, {}, InRange(0, 0)), // the matches are not kept
    Fields(I::scriptValues, 13188, T::i32, 2, 0, kScriptValues),
    Field(I::doubleClickAction, 13196, T::i32, k4),
    Field(I::stopAfterRow, 13200, T::i32, k2),
    Field(I::stopAfterLimit, 13204, T::i32, k5, OneOf(kStopAfterLimits)),
    Field(I::dimensionsUnit, 13208, T::i32, k0, OneOf(kDimensionsUnits)),
    Fields(I::reserved, 13212, T::u32, 9, 0, k0),
};
// The settings part ends before 13196: its last field, two 4-byte values at 13188, fills bytes
// 13188 to 13195. The nine reserved 4-byte words at 13212 end at 13248, the size of the image. A
// field moved or resized has to keep these sums right.
constexpr carbon::PrefLayout kLayout { kImageSize, 4, 13196, kFields };

// The whole file, only when it is a regular file of exactly the image's size.
bool readImageFile(const QString& path, std::array<unsigned char, kImageSize>& bytes)
{
    // Non-blocking: a named pipe at the path is not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asked of the open descriptor rather than the path, so the checks hold for the very file that
    // is read, even if the path is replaced meanwhile.
    struct stat info { };
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && std::size_t(info.st_size) == kImageSize;
    std::size_t held = 0;
    // A read may return less than was asked for. After 4096 bytes, the next call asks for the
    // other 9152 at offset 4096. An interrupted call is repeated; an early end of file, where got
    // is 0, counts as failure.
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

// Asking for the path creates nothing. An empty string means that the Preferences folder was not
// found, and PreferencesFilePath passes it on.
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
    carbon::LoadLayoutDefaults(kLayout, imageBytes());
    // Or-ed in, so the flag bits not named here stay as they are.
    G_USERPREFS.settings.setFlags(G_USERPREFS.settings.flags() | kExtendedSelectionBit
        | kShowMasterPagesBit | kShowDuplicatesBit);
    G_USERPREFS.setAllowsRenaming(false);
}

bool GetUserPrefs()
{
    const QString path = PreferencesFilePath();
    if (path.isEmpty() || !QFileInfo(PreferencesFolderPath()).isDir())
        return false;
    // A buffer of its own, since a failed read may have filled only part of it and the image must
    // then keep its defaults.
    std::array<unsigned char, kImageSize> bytes;
    if (!readImageFile(path, bytes))
        return false;
    // Replaces the whole image, so the clamp has to come after it. A stored match count of 12, for
    // example, lies outside its only allowed value, 0.
    std::memcpy(imageBytes().data(), bytes.data(), kImageSize);
    // Counts, indexes and choices the engine uses unchecked, brought into their range.
    carbon::ClampLayoutFields(kLayout, imageBytes());
    // The table is filled only while the extended selection is on.
    G_USERPREFS.settings.setFlags(G_USERPREFS.settings.flags() | kExtendedSelectionBit);
    return true;
}

void TransferVariablesToUserPrefs()
{
    // Covers the settings part only; later fields, such as the stop-after choice, are kept in the
    // image itself and stay unchanged.
    G_USERPREFS.settings = G_CURDLGSETTINGS;
}

void SavePreferences()
{
    const std::optional<QString> preferences
        = FindFolderPath(kUserDomain, kPreferencesFolderType, kCreateFolder);
    const QString folder = preferences ? *preferences + QLatin1Char('/') + kFolderName : QString();
    const QFileInfo folderInfo(folder);
    // mkdir makes a single level, so the Preferences folder must exist already, which
    // kCreateFolder asks for above.
    if (folder.isEmpty() || (!folderInfo.exists() && !QDir().mkdir(folder))) {
        saveAlert(QStringLiteral("Can't save Orvella preferences. (-1)"));
        return;
    }
    // Asked afresh, because folderInfo dates from before mkdir. The path can still name an
    // ordinary file, which passes the test for existence above.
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
