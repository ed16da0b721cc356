// The record layouts as data: every field of a version's table inside its record and apart
// from the others, and the settings image read at the record's offsets.
#include "carbon/common/Preferences.h"
#include "carbon/v401/Orvella401.h"
#include "carbon/v401/Orvella401Preferences.h"
#include "carbon/v5/Orvella5.h"
#include "carbon/v5/Orvella5Preferences.h"

#include <gtest/gtest.h>

#include <vector>

namespace carbon::test {
namespace {

// The test keeps one slot for each byte of the record and lets every element of every field claim
// its bytes there. A byte claimed twice means that two fields, or two elements of one field,
// overlap.
TEST(PreferenceLayout, EveryFieldLiesInsideItsRecordApartFromTheOthers)
{
    for (const CarbonVersion* version : { &v5::Orvella5Version(), &v401::Orvella401Version() }) {
        const PrefLayout& layout = version->preferenceLayout();
        SCOPED_TRACE(layout.size);
        EXPECT_LE(layout.imageStart, layout.imageEnd);
        EXPECT_LE(layout.imageEnd, layout.size);
        // The value -1 marks a free byte; a claimed one holds the item number of its field, so a
        // clash can name both sides.
        std::vector<int> owner(layout.size, -1);
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            const PrefField& field = layout.fields[f];
            // This must be an ASSERT, because a field ending past the record would make the loops
            // below index beyond the owner table.
            ASSERT_LE(field.end(), layout.size) << int(field.item);
            for (std::size_t element = 0; element < field.count; ++element) {
                for (std::size_t byte = 0; byte < PrefTypeSize(field.type); ++byte) {
                    int& taken = owner[field.elementOffset(element) + byte];
                    EXPECT_EQ(taken, -1) << "field " << int(field.item) << " meets field " << taken;
                    taken = int(field.item);
                }
            }
            // A table whose used length is held in another field needs that field in the same
            // version's layout.
            if (field.countedBy) {
                EXPECT_NE(layout.field(*field.countedBy), nullptr) << int(field.item);
            }
        }
    }
    EXPECT_EQ(v5::Orvella5PreferenceLayout().size, 15220u);
    EXPECT_EQ(v401::Orvella401PreferenceLayout().size, 12832u);
}

TEST(PreferenceLayout, TheSettingsImageIsReadAtTheRecordsOffsets)
{
    const PrefLayout& layout = v5::Orvella5PreferenceLayout();
    std::vector<std::uint8_t> record(layout.size, 0);
    LoadLayoutDefaults(layout, record);
    PrefBytes(layout, record).setInteger(PrefItem::gridRowHeight, 300);
    std::vector<std::uint8_t> image(record.begin() + std::ptrdiff_t(layout.imageStart),
        record.begin() + std::ptrdiff_t(layout.imageEnd));
    // The third argument tells the accessor that byte 0 of this buffer is the record's byte
    // imageStart, so the record's offsets can be used unchanged.
    PrefBytes settings(layout, image, layout.imageStart);
    EXPECT_EQ(settings.integer(PrefItem::gridRowHeight), 300);
    EXPECT_EQ(settings.integer(PrefItem::columnWidths, 13), 100);
    // The record's own fields are not the image's.
    EXPECT_EQ(settings.integer(PrefItem::doubleClickAction), 0);
    // Writes to fields outside the image must leave the buffer untouched, as the comparison below
    // proves. The record's default for this field is 2, so the 0 read above did not come from the
    // record either.
    settings.setInteger(PrefItem::doubleClickAction, 5);
    settings.setShortcut({});
    EXPECT_EQ(image,
        std::vector<std::uint8_t>(record.begin() + std::ptrdiff_t(layout.imageStart),
            record.begin() + std::ptrdiff_t(layout.imageEnd)));
}

} // namespace
} // namespace carbon::test
