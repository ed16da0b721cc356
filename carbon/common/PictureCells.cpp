/*
 * Converts cell text between its compact bytes and a LocalString.
 */
#include "carbon/common/PictureCells.h"

namespace carbon {

CellText::CellText(const LocalString& text)
    : bytes_(text.bytes())
    , encoding_(text.encoding)
{
}

LocalString CellText::local() const
{
    LocalString text = LocalString::fromMacRoman(bytes_);
    // Set afterwards, since fromMacRoman is not told the cell's encoding.
    text.encoding = encoding_;
    return text;
}

} // namespace carbon
