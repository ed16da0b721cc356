/*
 * Runs the file panel for one picture and carries the relink options in and out of it. The host's
 * import types are first cut to a usable list, which the panel's filter then tests each file's
 * recognised format against. The check boxes start from the shared option globals, and these are
 * written back only after a file was chosen, so cancelling leaves them as they were.
 */
#include "carbon/v301/PictureChooser.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/v301/RelinkOptions.h"
#include "platform/appkit/AlertService.h"
#include "platform/quicklook/PictureFormat.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace carbon::v301 {

namespace {

// The accessory area's height by kind: one row of boxes for an update, two for a replacement.
constexpr int kAreaHeight[] = { 30, 60 };

} // namespace

QList<std::uint32_t> CreateGetPictureNavTypeList(std::span<const std::uint32_t> hostTypes)
{
    QList<std::uint32_t> types;
    for (const std::uint32_t type : hostTypes) {
        // Either a zero or the end of the span ends the list, so an array without a closing zero
        // is read no further than its length.
        if (type == 0 || types.size() == kMaxNavTypes)
            break;
        types << type;
    }
    return types;
}

std::vector<std::uint32_t> HostImportTypes()
{
    std::vector<std::uint32_t> types(kMaxNavTypes + 1, 0);
    std::int32_t count = 0;
    if (Host<xtkit::XTOp::filterImportTypes>(std::int32_t(types.size()), types.data(), &count)
        != XT_NOERR)
        return {};
    // The count comes from the host, so it is held between 0 and the 100 entries allocated before
    // it sizes the vector.
    types.resize(std::size_t(std::clamp<std::int32_t>(count, 0, std::int32_t(types.size()))));
    return types;
}

OSErr NavGetPicture(
    const navdatarec& data, std::span<const std::uint32_t> hostTypes, QString* chosenPath)
{
    const QList<std::uint32_t> types = CreateGetPictureNavTypeList(hostTypes);
    const bool replacing = data.kind == navdatarec::replace;
    std::vector<appkit::PanelCheckBox> boxes;
    if (replacing)
        boxes.push_back({ QStringLiteral("Retain picture attributes"), g_retainattributes, true });
    // Replace all is the second box for a replacement but the first for an update, and the reading
    // back below depends on that order. For a replaced picture without a disk file it is shown
    // off, whatever the global says.
    boxes.push_back({ QStringLiteral("Replace all occurrences"),
        g_replaceall && (!replacing || data.diskFile), !replacing || data.diskFile });

    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFile;
    request.chooser = QStringLiteral("Orvella301 picture");
    request.message = replacing ? QStringLiteral("Replace \u201c%1\u201d with:").arg(data.name)
                                : QStringLiteral("Where is \u201c%1\u201d?").arg(data.name);
    request.actionButton = replacing ? QStringLiteral("Replace") : QStringLiteral("Update");
    // The list is captured by value, so the filter does not depend on this function's local
    // variable.
    request.fileFilter = [types](const QString& path) {
        return QFileInfo(path).isFile()
            && types.contains(quicklook::fileTypeCode(quicklook::pictureFormatOfFile(path)));
    };
    request.checkBoxes = &boxes;
    request.showAllFilesTitle = QStringLiteral("Show all files");
    request.accessoryHeight = kAreaHeight[replacing ? 1 : 0];
    const QStringList chosen = appkit::alertService().runPanel(request);
    if (chosen.isEmpty())
        return userCanceledErr;
    *chosenPath = chosen.front();
    if (replacing) {
        g_retainattributes = boxes[0].checked;
        // Without a disk file the box was forced off and is no answer from the user; a
        // g_replaceall of true therefore stays true for the next picture.
        if (data.diskFile)
            g_replaceall = boxes[1].checked;
    } else {
        g_replaceall = boxes[0].checked;
    }
    return noErr;
}

} // namespace carbon::v301
