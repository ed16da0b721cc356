/*
 * Asks the dynamic loader which file holds this very function, then looks beside that file for a
 * bundle of the same base name.
 */
#include "xtension/common/XTensionBundle.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace xtension {

std::optional<NSBundle> XTensionResourceBundle(const QString& identifier)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&XTensionResourceBundle), &info) == 0
        || !info.dli_fname)
        return std::nullopt;
    const QFileInfo object(QString::fromLocal8Bit(info.dli_fname));
    if (object.suffix() != QLatin1String("so"))
        return std::nullopt;
    // completeBaseName drops just the last suffix, so a.b.so is looked up as a.b.bundle.
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(
        object.absoluteDir().filePath(object.completeBaseName() + QStringLiteral(".bundle")));
    if (!bundle || bundle->bundleIdentifier() != identifier)
        return std::nullopt;
    return bundle;
}

} // namespace xtension
