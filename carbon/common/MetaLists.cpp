/*
 * Replaces the meta-list of a dialog item, a list row or a single cell with new contents. The
 * public setters reach setOneEntry, directly or through setText, setIcon and setPicture; it
 * obtains an empty meta-list from the host, lets a callback insert the entries, then sets the list
 * back on its place. The callback alone differs between text, icon, picture, owner-drawn and mixed
 * contents. When the host can neither fetch nor make the meta-list, the setter returns without a
 * report and the callback is not run.
 */
#include "carbon/common/MetaLists.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XDItemTexts.h"

#include <functional>

namespace carbon {

namespace {

using xtkit::XTOp;

// Passed as both row and column when the meta-list belongs to the item itself.
constexpr std::int32_t kWholeItem = -1;

// The meta-list of the item, row or cell, emptied or made, given its entry and set back.
void setOneEntry(std::int16_t item, std::int32_t row, std::int32_t column,
    const std::function<void(XTMetalistRef)>& addEntry)
{
    // Still null after a successful fetch when the place has no meta-list yet, which is what
    // decides between clearing and making one.
    XTMetalistRef metalist = nullptr;
    if (Host<XTOp::xdMetalist>(item, row, column, &metalist) != XT_NOERR)
        return;
    // Without the clear, a second call would add its entry behind the old one instead of replacing
    // it.
    if (metalist)
        Host<XTOp::mlClear>(metalist);
    else if (Host<XTOp::mlNew>(&metalist) != XT_NOERR)
        return;
    addEntry(metalist);
    Host<XTOp::xdSetMetalist>(item, row, column, metalist);
}

void setText(std::int16_t item, std::int32_t row, std::int32_t column, const LocalString& text,
    std::int16_t attribute)
{
    // Capturing by reference is enough, because setOneEntry runs the callback before it returns.
    setOneEntry(item, row, column, [&](XTMetalistRef metalist) {
        xml_inserttext(metalist, XD_METALIST_TAG, XD_METALIST_TEXT, attribute, 0, text);
    });
}

void setIcon(std::int16_t item, std::int16_t icon)
{
    setOneEntry(item, kWholeItem, kWholeItem, [icon](XTMetalistRef metalist) {
        Host<XTOp::mlInsertIcon>(metalist, XD_METALIST_TAG, icon);
    });
}

void setPicture(std::int16_t item, std::int16_t picture)
{
    setOneEntry(item, kWholeItem, kWholeItem, [picture](XTMetalistRef metalist) {
        Host<XTOp::mlInsertPicture>(metalist, XD_METALIST_TAG, picture);
    });
}

} // namespace

void SetOneListRowTextMetalist(
    std::int16_t list, std::int32_t row, const LocalString& text, std::int16_t attribute)
{
    // A row's text is that of its cell in column 0.
    setText(list, row, 0, text, attribute);
}

void SetOneListRowColumnTextMetalist(std::int16_t list, std::int32_t row, std::int32_t column,
    const LocalString& text, std::int16_t attribute)
{
    setText(list, row, column, text, attribute);
}

void SetOneListCellOwnerDrawnMetalist(std::int16_t list, std::int32_t row, std::int32_t column,
    XTensionID owner, const void* data, std::int32_t size, const LocalString& text)
{
    setOneEntry(list, row, column, [&](XTMetalistRef metalist) {
        Host<XTOp::mlInsertOwnerDrawn>(metalist, XD_METALIST_TAG, owner, data, size);
        if (!text.isEmpty())
            xml_inserttext(metalist, XD_METALIST_TAG, XD_METALIST_TEXT, 0, 0, text);
    });
}

void SetOneMetalistTextField(std::int16_t item, const LocalString& text, std::int16_t attribute)
{
    setText(item, kWholeItem, kWholeItem, text, attribute);
}

void SetMetalistPieces(std::int16_t item, std::int32_t row, std::int32_t column,
    std::initializer_list<MetalistPiece> pieces)
{
    setOneEntry(item, row, column, [pieces](XTMetalistRef metalist) {
        for (const MetalistPiece& piece : pieces) {
            // Icon 0 means the piece is text; a piece with both a text and an icon shows the icon
            // alone.
            if (piece.icon)
                Host<XTOp::mlInsertIcon>(metalist, XD_METALIST_TAG, piece.icon);
            else
                xml_inserttext(metalist, XD_METALIST_TAG, XD_METALIST_TEXT, 0, 0, piece.text);
        }
    });
}

void SetOneSSIItemIconMetalist(std::int16_t item, std::int16_t icon)
{
    setIcon(item, icon);
}

void SetOnePCBItemIconMetalist(std::int16_t item, std::int16_t icon)
{
    setIcon(item, icon);
}

void SetOneSSIItemPictureMetalist(std::int16_t item, std::int16_t picture)
{
    setPicture(item, picture);
}

void SetOnePCBItemPictureMetalist(std::int16_t item, std::int16_t picture)
{
    setPicture(item, picture);
}

} // namespace carbon
