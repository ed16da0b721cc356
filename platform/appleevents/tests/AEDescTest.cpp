/*
 * Checks how descriptors coerce, survive encoding, hold dates and keep record keys. One table of
 * coercions feeds two tests: the first coerces each descriptor directly, the second sends it
 * through the encoder and decoder and then asks for the same coercion, so a new row covers both
 * paths. The date and record tests stand alone and pin down what is stored as well as what is read
 * back.
 */
#include "platform/appleevents/AEDesc.h"

#include "platform/appleevents/AECodec.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/tests/AETestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// An empty `expected` means the coercion must be refused, not that it yields a null descriptor,
// which would be an `AEDesc()`. `what` is printed when the row fails.
struct Coercion {
    const char* what;
    AEDesc desc;
    DescType to;
    std::optional<AEDesc> expected;
};

std::vector<Coercion> coercions()
{
    // Built without a container, so its record form further down has a null descriptor under
    // keyAEContainer.
    const AEDesc spec = ae::indexed(FourCC("docu"), 1);
    return {
        { "integer to real", AEDesc::int32(5), typeIEEE64BitFloatingPoint, AEDesc::real(5) },
        { "real rounds to integer", AEDesc::real(2.6), typeSInt32, AEDesc::int32(3) },
        { "half rounds away from zero", AEDesc::real(-2.5), typeSInt32, AEDesc::int32(-3) },
        { "real beyond 32 bits", AEDesc::real(3e9), typeSInt32, std::nullopt },
        { "real beyond 32 bits fits 64", AEDesc::real(3e9), typeSInt64,
            AEDesc::int64(3'000'000'000) },
        { "not a number", AEDesc::real(std::nan("")), typeSInt32, std::nullopt },
        { "infinity", AEDesc::real(HUGE_VAL), typeSInt64, std::nullopt },
        { "64 bits beyond 32", AEDesc::int64(1LL << 40), typeSInt32, std::nullopt },
        { "64 bits to real", AEDesc::int64(1LL << 40), typeIEEE64BitFloatingPoint,
            AEDesc::real(1099511627776.0) },
        { "text to integer", AEDesc::text(" 42 "), typeSInt32, AEDesc::int32(42) },
        { "decimal text to integer", AEDesc::text("4.5"), typeSInt32, AEDesc::int32(5) },
        { "text to real", AEDesc::text("72.5"), typeIEEE64BitFloatingPoint, AEDesc::real(72.5) },
        { "words are no number", AEDesc::text("dpi"), typeSInt32, std::nullopt },
        { "integer to text", AEDesc::int32(-7), typeUTF8Text, AEDesc::text("-7") },
        { "real to text", AEDesc::real(0.1), typeUTF8Text, AEDesc::text("0.1") },
        { "one-item list as its item", AEDesc::list({ AEDesc::int32(9) }), typeSInt32,
            AEDesc::int32(9) },
        { "two items are no integer", AEDesc::list({ AEDesc::int32(1), AEDesc::int32(2) }),
            typeSInt32, std::nullopt },
        { "item becomes one-item list", AEDesc::real(300), typeAEList,
            AEDesc::list({ AEDesc::real(300) }) },
        { "list stays as it is", AEDesc::list({ AEDesc::int32(1), AEDesc::int32(2) }), typeAEList,
            AEDesc::list({ AEDesc::int32(1), AEDesc::int32(2) }) },
        { "null into a list", AEDesc(), typeAEList, AEDesc::list({ AEDesc() }) },
        { "file URL to alias", AEDesc::fileURL("/a/b.tif"), typeAlias, AEDesc::alias("/a/b.tif") },
        { "specifier as record", spec, typeAERecord,
            AEDesc::record({ { keyAEDesiredClass, AEDesc::typeCode(FourCC("docu")) },
                { keyAEContainer, AEDesc() },
                { keyAEKeyForm, AEDesc::enumerated(formAbsolutePosition) },
                { keyAEKeyData, AEDesc::int32(1) } }) },
        { "integer 1 is true", AEDesc::int32(1), typeBoolean, AEDesc::boolean(true) },
        { "integer 2 is no boolean", AEDesc::int32(2), typeBoolean, std::nullopt },
        { "enumeration is no number", AEDesc::enumerated(FourCC("norm")), typeSInt32,
            std::nullopt },
        { "null is no number", AEDesc(), typeSInt32, std::nullopt },
        { "wildcard keeps anything", spec, typeWildCard, spec },
        { "file URL to text is no text", AEDesc::fileURL("/a"), typeUTF8Text, std::nullopt },
    };
}

TEST(AEDesc, CoercesAsTheClientsRelyOn)
{
    // Both sides are optionals, so a refused coercion equals an expected std::nullopt and no row
    // needs a branch of its own.
    for (const Coercion& c : coercions())
        EXPECT_EQ(c.desc.coerce(c.to), c.expected) << c.what;
}

TEST(AEDesc, DescriptorsFromTheWireCoerceAndCompareLikeTheirOriginals)
{
    for (const Coercion& c : coercions()) {
        const auto received = ae::decodeDesc(ae::encodeDesc(c.desc));
        // Stops the test here, because the lines below dereference the decoded value.
        ASSERT_TRUE(received) << c.what;
        // The row holding NaN skips just this comparison; its coercion is still checked below and
        // must be refused after decoding too.
        if (c.desc == c.desc) { // not a number is never equal
            EXPECT_EQ(*received, c.desc) << c.what;
        }
        EXPECT_EQ(received->coerce(c.to), c.expected) << c.what;
    }
    // The loop would also pass if equality were too generous, so these two need a difference:
    // first another string under the same type, then the same string under another type.
    EXPECT_NE(*ae::decodeDesc(ae::encodeDesc(AEDesc::text("a"))), AEDesc::text("b"));
    EXPECT_NE(*ae::decodeDesc(ae::encodeDesc(AEDesc::text("a"))), AEDesc::alias("a"));
}

TEST(AEDesc, DatesKeepTheSecondBeforeAndAfter1904)
{
    // The second time lies before the 1904 epoch, so its count of seconds is negative: 1460 days
    // back plus one second is -126,143,999.
    const QDateTime times[] = {
        QDateTime(QDate(2015, 3, 1), QTime(12, 30, 15), Qt::UTC),
        QDateTime(QDate(1900, 1, 1), QTime(0, 0, 1), Qt::UTC),
    };
    for (const QDateTime& time : times)
        EXPECT_EQ(AEDesc::date(time).toDate(), time);
    // A round trip alone would succeed with any epoch. One minute past midnight on 1 January 1904
    // UTC must be stored as the 64-bit integer 60.
    EXPECT_EQ(AEDesc::date(QDateTime(QDate(1904, 1, 1), QTime(0, 1), Qt::UTC)),
        AEDesc(typeLongDateTime, std::int64_t(60)));
    // Milliseconds are cut off, not rounded: 12:30:15.999 comes back as 12:30:15, not 12:30:16.
    const QDateTime withMilliseconds(QDate(2015, 3, 1), QTime(12, 30, 15, 999), Qt::UTC);
    EXPECT_EQ(AEDesc::date(withMilliseconds).toDate(), withMilliseconds.addMSecs(-999));
}

TEST(AEDesc, RecordKeysStayUniqueInOrder)
{
    // 'pnam' is given twice. The later value wins but takes the place of the first, so 'pnam'
    // still stands before 'ID  '.
    AEDesc record = AEDesc::record({
        { FourCC("pnam"), AEDesc::text("first") },
        { FourCC("ID  "), AEDesc::int32(1) },
        { FourCC("pnam"), AEDesc::text("second") },
    });
    // Setting a key that is present replaces its value where it stands, while the new key on the
    // next line goes to the end.
    record.setField(FourCC("ID  "), AEDesc::int32(2));
    record.setField(FourCC("pvis"), AEDesc::boolean(true));
    const AERecordFields expected = {
        { FourCC("pnam"), AEDesc::text("second") },
        { FourCC("ID  "), AEDesc::int32(2) },
        { FourCC("pvis"), AEDesc::boolean(true) },
    };
    EXPECT_EQ(record.fields(), expected);
    // A missing key gives a null pointer, so callers must test the result of field() before
    // dereferencing it.
    EXPECT_EQ(record.field(FourCC("nope")), nullptr);
}

} // namespace
