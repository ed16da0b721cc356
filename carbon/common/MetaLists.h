#pragma once

// Meta-list setters: the item's (or row's, or cell's) meta-list — cleared when it has one,
// made when it has none — gets one entry under the tag 0x30000000 and is set back on it: a
// text with its attribute word, an icon, a picture or an owner's bytes its drawing procedure
// draws.

#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <initializer_list>

namespace carbon {

void SetOneListRowTextMetalist(
    std::int16_t list, std::int32_t row, const LocalString& text, std::int16_t attribute);
void SetOneListRowColumnTextMetalist(std::int16_t list, std::int32_t row, std::int32_t column,
    const LocalString& text, std::int16_t attribute);
// The owner's entry, then the text the cell shows as a text entry, which the host gives
// readers of the list (none when empty).
void SetOneListCellOwnerDrawnMetalist(std::int16_t list, std::int32_t row, std::int32_t column,
    XTensionID owner, const void* data, std::int32_t size, const LocalString& text);
void SetOneMetalistTextField(std::int16_t item, const LocalString& text, std::int16_t attribute);
// A line of texts and icons in one meta-list, in order: an item's (row and column -1) or a
// list cell's. A piece is its text, or its icon when it names one.
struct MetalistPiece {
    LocalString text;
    std::int16_t icon = 0;
};
void SetMetalistPieces(std::int16_t item, std::int32_t row, std::int32_t column,
    std::initializer_list<MetalistPiece> pieces);
void SetOneSSIItemIconMetalist(std::int16_t item, std::int16_t icon);
void SetOnePCBItemIconMetalist(std::int16_t item, std::int16_t icon);
void SetOneSSIItemPictureMetalist(std::int16_t item, std::int16_t picture);
void SetOnePCBItemPictureMetalist(std::int16_t item, std::int16_t picture);

} // namespace carbon
