#pragma once

// What the picture records of the three versions share: the header (box id, master spread,
// refresh and selected bytes) and the attribute cells of two 32-bit values, a Pascal text
// and a state. A cell's text is held in as many bytes as it has (at most 255, in its
// encoding): a record has 24 to 32 of them, a layout tens of thousands of records.

#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <string>

namespace carbon {

// Cell states.
enum : std::int16_t {
    kCellValid = 0,
    kCellNotApplicable = 1, // shown "-"
    kCellUnknown = 2, // shown "? "
    kCellNotRead = 3, // shown "Unknown"; every cell starts so
};

class CellText {
public:
    CellText() = default;
    CellText(const LocalString& text); // NOLINT: a cell's text is set from a Pascal string

    LocalString local() const;
    std::string_view bytes() const { return bytes_; }
    TextEncoding encoding() const { return encoding_; }
    bool isEmpty() const { return bytes_.empty(); }
    QString toQString() const { return local().toQString(); }
    bool operator==(const CellText&) const = default;

private:
    std::string bytes_;
    TextEncoding encoding_ = TextEncoding::MacRoman;
};

struct PictureCell {
    std::int32_t value[2] {};
    CellText text;
    std::int16_t state = kCellNotRead;
    bool operator==(const PictureCell&) const = default;
};

struct PictureRecordHeader {
    boxid32 boxID = 0;
    std::int16_t masterSpread = 0; // 0 on a document page
    std::uint8_t refresh = 0;
    std::uint8_t selected = 0;
    bool operator==(const PictureRecordHeader&) const = default;
};

} // namespace carbon
