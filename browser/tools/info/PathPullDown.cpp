#include "browser/tools/info/PathPullDown.h"

#include "browser/core/ListRoutines.h"
#include "browser/tools/info/InfoPanelState.h"

namespace {

// The path without its last component, as the file viewer's paths are cut: "/a" gives "/",
// "a" gives "".
QString withoutLastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed == QLatin1String("/") ? QString() : trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

std::vector<PathPullDownItem> standIn(const char* title)
{
    return { { QLatin1String(title), {}, false } };
}

} // namespace

std::vector<PathPullDownItem> BuildPicturePath(const QString& posixPath, bool disableAll)
{
    std::vector<PathPullDownItem> items;
    const qsizetype components = posixPath.split(u'/').size();
    QString path = posixPath;
    // "/a/b.eps" gives "b.eps", then "a", and stops at "/"; the relative "a/b.eps" ends on the
    // empty path instead. The component count bounds the loop as well.
    for (qsizetype step = 0; step < components && path != QLatin1String("/") && !path.isEmpty();
         ++step) {
        const QString title = lastComponent(path);
        // Repeated slashes can leave a path of slashes alone: "///a" is cut to "//", which has no
        // title and gets no item.
        if (!title.isEmpty())
            items.push_back({ title, path, !disableAll });
        path = withoutLastComponent(path);
    }
    return items;
}

std::vector<PathPullDownItem> PathPullDownItems(
    int selectionType, const picinfo& selected, const PictureStatusProfile& profile)
{
    if (selectionType == kNoSelection)
        return standIn(kNoSelectionLabel);
    if (selectionType == kMultipleSelection)
        return standIn(kMultipleSelectionLabel);
    if (selected.hasDiskFile != 1)
        return standIn(kNoExternalPathItem);
    // Disabled items still carry their paths.
    return BuildPicturePath(selected.posixPath,
        selected.status == profile.missing || selected.status == profile.embedded);
}
