/*
 * Goes through the *.bundle folders lying beside the running code and returns the first whose
 * identifier matches, or nothing when none does.
 */
#include "carbon/common/XTensionBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace carbon {

namespace {

// The folder of the shared object (or program) this code is part of.
QString folderOfThisCode()
{
    Dl_info info {};
    // dladdr names the loaded object that holds this function's address, so in a plug-in it gives
    // the plug-in's file, not the host program's.
    if (::dladdr(reinterpret_cast<const void*>(&folderOfThisCode), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

std::optional<NSBundle> XTensionResourceBundle(const QString& identifier)
{
    const QDir folder(folderOfThisCode());
    for (const QString& entry : folder.entryList({ QStringLiteral("*.bundle") }, QDir::Dirs)) {
        std::optional<NSBundle> bundle = NSBundle::bundleWithPath(folder.filePath(entry));
        if (bundle && bundle->bundleIdentifier() == identifier)
            return bundle;
    }
    return std::nullopt;
}

} // namespace carbon
