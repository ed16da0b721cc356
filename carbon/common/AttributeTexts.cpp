/*
 * Produces display texts for picture cells: replacements for values that are not valid, names cut
 * from colon-separated paths, and values formatted by the host. Results go mostly into an out
 * text, and parts of a path keep that path's encoding.
 */
#include "carbon/common/AttributeTexts.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"

namespace carbon {

namespace {

// A part of a path's bytes, in the path's encoding; ":" is the same byte in both.
LocalString partOf(const LocalString& path, std::string_view part)
{
    LocalString text = LocalString::fromMacRoman(part);
    text.encoding = path.encoding;
    return text;
}

} // namespace

void GetNotOKStatusPictureAttributeString(std::int16_t state, LocalString& text)
{
    switch (state) {
    case 1:
        text = LocalString::fromMacRoman("-");
        break;
    case 2:
        text = LocalString::fromMacRoman("? ");
        break;
    case 3:
        text = LocalString::fromMacRoman("Unknown");
        break;
    default:
        break;
    }
}

bool NotValidCellText(const PictureCell& cell, LocalString& text)
{
    if (cell.state == kCellValid)
        return false;
    GetNotOKStatusPictureAttributeString(cell.state, text);
    return true;
}

QString FourCharacterText(std::int32_t code)
{
    LocalString text;
    MyOSTypeToString(OSType(code), text);
    return text.toQString();
}

void GetVolumeNameFromFullPath(const LocalString& path, LocalString& text)
{
    const std::string_view bytes = path.bytes();
    // Without a colon, find() gives npos and the whole path is taken as the volume name.
    text = partOf(path, bytes.substr(0, bytes.find(':')));
}

void GetEnclosingFolderFromFullPath(const LocalString& path, LocalString& text)
{
    const std::string_view bytes = path.bytes();
    const std::size_t last = bytes.rfind(':');
    if (last == std::string_view::npos) {
        text = LocalString::fromMacRoman("-");
        return;
    }
    // Takes the name between the last two colons: "Disk:Pics:a.tif" gives "Pics", and "Disk:a.tif"
    // gives "Disk". A colon at index 0 is handled apart because last - 1 would wrap round and
    // search the whole path.
    const std::size_t before = last == 0 ? std::string_view::npos : bytes.rfind(':', last - 1);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    text = partOf(path, bytes.substr(start, last - start));
}

void GetHostValueText(XTFixed value, std::int16_t code, LocalString& text)
{
    QXStringRef made = nullptr;
    // Cleared first, so the text is empty if the host reports an error.
    text = {};
    if (Host<xtkit::XTOp::prefsValueText>(value, code, &made) == XT_NOERR)
        TakeLocalString(made, text);
}

} // namespace carbon
