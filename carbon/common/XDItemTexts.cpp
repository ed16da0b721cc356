/*
 * Moves texts between the caller's strings and the host's for dialog items, rows, metalists and
 * menus. To write, a text becomes a HostString, and the host is called only if that tests true; to
 * read, the host hands back a string that TakeLocalString turns into a LocalString. Item and row
 * calls go through four shared helpers, so their public functions differ mainly in the part,
 * column or flag they pass.
 */
#include "carbon/common/XDItemTexts.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"

#include <cstring>

namespace carbon {

namespace {

using xtkit::XTOp;

// A text that can't be made into a host string leaves the item's present text standing.
void setItemText(std::int16_t item, const HostString& text, std::int32_t flag = 0)
{
    if (text)
        Host<XTOp::xdSetItemText>(item, text.get(), flag);
}

void readItemText(std::int16_t item, std::int32_t value, std::int32_t value2, LocalString* text)
{
    // Cleared before the host is asked, so a failed read gives an empty text and not a stale one.
    if (text)
        *text = {};
    QXStringRef string = nullptr;
    if (Host<XTOp::xdGetItemText>(item, value, value2, &string) != XT_NOERR)
        return;
    LocalString read;
    // Taken even when the caller wants no text, so the string from the host goes the same way in
    // both cases.
    TakeLocalString(string, read);
    if (text)
        *text = read;
}

void readRowText(std::int16_t item, std::int32_t row, std::int32_t column, LocalString& text)
{
    text = {};
    QXStringRef string = nullptr;
    if (Host<XTOp::xdGetRowText>(item, row, column, &string) == XT_NOERR)
        TakeLocalString(string, text);
}

void setRowText(std::int16_t item, std::int32_t row, std::int32_t column, const LocalString& text)
{
    const HostString string(text);
    if (string)
        Host<XTOp::xdSetRowText>(item, row, column, string.get());
}

} // namespace

void xd_btn_settext(std::int16_t item, const LocalString& text)
{
    setItemText(item, HostString(text));
}

void xd_btn_gettext(std::int16_t item, LocalString& text, std::int32_t part)
{
    readItemText(item, part, 0, &text);
}

void xd_txt_settext(std::int16_t item, const LocalString& text)
{
    setItemText(item, HostString(text));
}

void xd_edt_set(std::int16_t item, const LocalString* text, std::int32_t flag)
{
    // A null text is passed on to the host as null, unlike a text that fails to convert, which
    // makes no call.
    if (!text) {
        Host<XTOp::xdSetItemText>(item, nullptr, flag);
        return;
    }
    setItemText(item, HostString(*text), flag);
}

void xd_edt_get(std::int16_t item, LocalString* text, std::int32_t value, std::int32_t value2)
{
    readItemText(item, value, value2, text);
}

void xd_lst_setrowtext(std::int16_t item, std::int32_t row, const LocalString& text)
{
    // A plain list's text is column 0 of the row calls.
    setRowText(item, row, 0, text);
}

void xd_lst_getrowtext(std::int16_t item, std::int32_t row, LocalString& text)
{
    readRowText(item, row, 0, text);
}

void xd_clst_setrowcoltext(
    std::int16_t item, std::int32_t row, std::int32_t column, const LocalString& text)
{
    setRowText(item, row, column, text);
}

void xd_clst_getrowcoltext(
    std::int16_t item, std::int32_t row, std::int32_t column, LocalString& text)
{
    readRowText(item, row, column, text);
}

void SetEditControlText(std::int16_t item, const QString& text)
{
    setItemText(item, HostString(text));
}

void SetStaticControlText(std::int16_t item, const QString& text)
{
    setItemText(item, HostString(text));
}

void SetControlToolTip(std::int16_t item, const char* text)
{
    if (!text)
        return;
    // The bytes are read as UTF-8 up to the terminating null.
    const HostString tip(QString::fromUtf8(text, qsizetype(std::strlen(text))));
    if (tip)
        Host<XTOp::xdSetToolTip>(item, tip.get());
}

void xml_inserttext(XTMetalistRef metalist, std::uint32_t tag, std::int32_t kind,
    std::int16_t attribute, std::int32_t value, const LocalString& text)
{
    const HostString string(text);
    if (string)
        Host<XTOp::mlInsertText>(metalist, tag, kind, attribute, value, string.get());
}

void xml_gettextinfo(XTMetalistRef metalist, std::uint32_t tag, std::int32_t notRead,
    std::int32_t index, LocalString& text)
{
    text = {};
    QXStringRef string = nullptr;
    if (Host<XTOp::mlGetText>(metalist, tag, notRead, index, &string) == XT_NOERR)
        TakeLocalString(string, text);
}

void xmenu_AppendMenuItem(MenuRef menu, std::int16_t command, const LocalString& title)
{
    const HostString string(title);
    if (string)
        Host<XTOp::menuAppendItem>(menu, command, string.get());
}

void LoadMenuFromNib(std::int16_t popup, std::int16_t menu, XTHandle nib)
{
    MenuRef loaded = nullptr;
    // If the menu can't be loaded, the pop-up keeps the one it has.
    if (Host<XTOp::xrmLoadMenu>(nib, menu, &loaded) != XT_NOERR)
        return;
    Host<XTOp::xdSetPopupMenu>(popup, loaded);
    // Released only after the pop-up has been given the menu, as the call above still uses this
    // reference.
    ReleaseMenu(loaded);
}

} // namespace carbon
