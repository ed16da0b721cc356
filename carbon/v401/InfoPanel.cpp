/*
 * Runs version 5's placard procedure with a form that supplies four help texts and
 * EmbeddedFontsOf, which turns the record's HFS path into a POSIX one and reads the names from
 * that file.
 */
#include "carbon/v401/InfoPanel.h"

#include "carbon/v401/EPSComments.h"
#include "carbon/v5/InfoPanel.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/HFSPath.h"

namespace carbon::v401 {

namespace {

const v5::InfoPanelForm kForm {
    { "Rename Picture", "Full Path", "Reveal in Folder", "Reveal in Document" },
    &EmbeddedFontsOf,
};

} // namespace

QStringList EmbeddedFontsOf(const v5::picinfo& picture)
{
    const std::optional<QString> path = POSIXPathFromHFSPath(picture.path.toQString());
    QStringList names;
    std::int32_t count = 0;
    // The path is tested first because the second operand dereferences it.
    if (!path || GetEmbeddedFontsInEPS(*path, count, &names) != 0)
        return {};
    return names;
}

XTError LeftPlacardWap(void* cbparam)
{
    return v5::LeftPlacardWapWith(cbparam, kForm);
}

} // namespace carbon::v401
