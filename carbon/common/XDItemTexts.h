#pragma once

// The texts of XD items, rows, meta-list entries and menu items, set and read as Pascal
// strings through host strings made for the call (a failed conversion skips the host's).

#include "platform/carbon/LocalString.h"
#include "platform/carbon/MenuManager.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>

namespace carbon {

void xd_btn_settext(std::int16_t item, const LocalString& text);
void xd_btn_gettext(std::int16_t item, LocalString& text, std::int32_t part);
void xd_txt_settext(std::int16_t item, const LocalString& text);
// Without a text the host gets no string (0); the flag is passed on.
void xd_edt_set(std::int16_t item, const LocalString* text, std::int32_t flag);
// Without an out text the host is asked all the same.
void xd_edt_get(std::int16_t item, LocalString* text, std::int32_t value, std::int32_t value2);
void xd_lst_setrowtext(std::int16_t item, std::int32_t row, const LocalString& text);
void xd_lst_getrowtext(std::int16_t item, std::int32_t row, LocalString& text);
void xd_clst_setrowcoltext(
    std::int16_t item, std::int32_t row, std::int32_t column, const LocalString& text);
void xd_clst_getrowcoltext(
    std::int16_t item, std::int32_t row, std::int32_t column, LocalString& text);

// Core Foundation strings into edit fields and static texts.
void SetEditControlText(std::int16_t item, const QString& text);
void SetStaticControlText(std::int16_t item, const QString& text);
// The item's help tag from a NUL-terminated UTF-8 string.
void SetControlToolTip(std::int16_t item, const char* text);

void xml_inserttext(XTMetalistRef metalist, std::uint32_t tag, std::int32_t kind,
    std::int16_t attribute, std::int32_t value, const LocalString& text);
void xml_gettextinfo(XTMetalistRef metalist, std::uint32_t tag, std::int32_t notRead,
    std::int32_t index, LocalString& text);

// Appends an item with the command id through the host's extended menu group.
void xmenu_AppendMenuItem(MenuRef menu, std::int16_t command, const LocalString& title);
// The menu of the XTension's resources on the pop-up item; the loaded menu is released.
void LoadMenuFromNib(std::int16_t popup, std::int16_t menu, XTHandle nib);

} // namespace carbon
