#include "carbon/common/Preferences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/PreferencesGlobals.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"

#include <algorithm>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr XTError kNoSuchFile = -43;
constexpr XTError kIOError = -36;

const PrefLayout& layout()
{
    return Version().preferenceLayout();
}

// Command, Option and Shift held while the host sets the XTension up keep the defaults.
bool defaultsAreAsked()
{
    return Version().heldKeysAskForDefaults && IsThisKeyPhysicallyPressed(kVK_Command)
        && IsThisKeyPhysicallyPressed(kVK_Option) && IsThisKeyPhysicallyPressed(kVK_Shift);
}

// The version's fixed name, or the one its strings list gives.
QString preferenceFileName()
{
    if (const std::int16_t index = Version().preferenceFileString) {
        LocalString name;
        GETSTRING(name, index);
        return name.toQString();
    }
    return QString::fromUtf8(Version().preferenceFileName);
}

void report(XTError error)
{
    if (error != XT_NOERR)
        Host<XTOp::errorReport>(std::int16_t(error));
}

// The record read whole, or not at all: a read that fails part way leaves the record as it
// was. A file of another size is not the record.
XTError readRecord(std::int32_t file)
{
    std::int32_t length = 0;
    XTError error = Host<XTOp::prefFileLength>(file, &length);
    if (error != XT_NOERR || std::size_t(length) != G_USERPREFS.size())
        return error;
    std::vector<std::uint8_t> read(G_USERPREFS.size());
    std::int32_t done = 0;
    error = Host<XTOp::prefFileRead>(file, 0, length, read.data(), &done);
    if (error == XT_NOERR && done != length)
        error = kIOError;
    if (error == XT_NOERR)
        G_USERPREFS = std::move(read);
    return error;
}

XTError writeRecord(std::int32_t file)
{
    const auto size = std::int32_t(G_USERPREFS.size());
    std::int32_t done = 0;
    XTError error = Host<XTOp::prefFileWrite>(file, 0, size, G_USERPREFS.data(), &done);
    if (error == XT_NOERR && done != size)
        error = kIOError;
    // A longer file would never be read back: every later change would be lost.
    if (error == XT_NOERR)
        error = Host<XTOp::prefFileSetLength>(file, size);
    return error;
}

} // namespace

std::vector<std::uint8_t> G_USERPREFS;
std::vector<std::uint8_t> G_CURDLGSETTINGS;

PrefBytes UserPrefs()
{
    return PrefBytes(layout(), G_USERPREFS);
}

PrefBytes DialogSettings()
{
    return PrefBytes(layout(), G_CURDLGSETTINGS, layout().imageStart);
}

keyinforec StoredShortcut()
{
    return UserPrefs().shortcut();
}

void SetStoredShortcut(const keyinforec& key)
{
    UserPrefs().setShortcut(key);
}

void LoadDefaultUserPrefs()
{
    G_USERPREFS.resize(layout().size, 0);
    LoadLayoutDefaults(layout(), G_USERPREFS);
}

bool CheckPrefRecordForCorruption()
{
    return FirstImplausibleField(layout(), G_USERPREFS).has_value();
}

std::int16_t OpenPrefsFile(std::int32_t* file)
{
    *file = -1;
    const HostString name(preferenceFileName());
    XTError error = -50;
    if (name)
        error = Host<XTOp::prefFileOpen>(name.get(), XT_PREFS_FOLDER, XT_PERM_READWRITE, file);
    // A first start has no file yet: nothing to tell the user.
    if (error != kNoSuchFile)
        report(error);
    if (error != XT_NOERR)
        *file = -1;
    return std::int16_t(error);
}

std::int16_t ClosePrefsFile(std::int32_t file)
{
    if (file == -1)
        return 0;
    return std::int16_t(Host<XTOp::prefFileClose>(file));
}

void GetPreferences()
{
    if (Version().preferenceDictionary)
        LoadPreferencesGlobals();
    G_USERPREFS.assign(layout().size, 0);
    LoadDefaultUserPrefs();
    if (defaultsAreAsked())
        return;
    std::int32_t file = -1;
    if (OpenPrefsFile(&file) == XT_NOERR) {
        // The user hears of it: the next save writes over the file.
        report(readRecord(file));
        ClosePrefsFile(file);
    }
    if (CheckPrefRecordForCorruption())
        LoadDefaultUserPrefs();
}

void SavePreferences()
{
    if (Version().preferenceDictionary)
        SaveAllGlobalsToDisk();
    std::int32_t file = -1;
    // Another failure than a missing file was told already; making the file would not help.
    if (OpenPrefsFile(&file) == kNoSuchFile) {
        const HostString name(preferenceFileName());
        const XTError made = name ? Host<XTOp::prefFileCreate>(name.get(), XT_PREFS_FOLDER) : -50;
        report(made);
        if (made == XT_NOERR)
            OpenPrefsFile(&file);
    }
    if (file == -1)
        return;
    report(writeRecord(file));
    ClosePrefsFile(file);
}

bool StorePrefFileSpec(PrefBytes bytes, PrefItem item, const FSSpec& spec, std::size_t element)
{
    if (bytes.setFileSpec(item, spec, element))
        return true;
    appkit::alertService().beep();
    return false;
}

} // namespace carbon
