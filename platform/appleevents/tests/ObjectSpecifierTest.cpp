/*
 * Checks object specifiers from three sides: the text that describes them, the fields that a
 * whose-id-in test is built from, and the descriptors that the reader must refuse. The specifiers
 * come from the same builder functions that callers use, nested so that each one holds its
 * container. The text runs from the outermost specifier inwards, while the field checks take one
 * apart level by level with readObjectSpecifier.
 */
#include "platform/appleevents/ObjectSpecifier.h"

#include "platform/appleevents/AEDescription.h"
#include "platform/appleevents/tests/AETestSupport.h"

#include <gtest/gtest.h>

namespace {

const DescType cDocument = FourCC("docu");
const DescType cGraphic = FourCC("aGrf");

TEST(ObjectSpecifier, ReadsLikeTheScriptItStandsFor)
{
    const AEDesc document = ae::indexed(cDocument, 1);
    const AEDesc graphics = ae::every(cGraphic, document);
    // The expected texts also fix the finer points: a real prints as 3.0 where an integer prints
    // as 7, codes keep their padding spaces as in 'ID  ', each side of a logical test has its own
    // parentheses, and a property of the examined object is named without an "of".
    const struct {
        AEDesc spec;
        const char* text;
    } cases[] = {
        { graphics, "every 'aGrf' of 'docu' 1" },
        { ae::property(FourCC("plnk"), ae::whoseIDIn(graphics, { AEDesc::int32(7) })),
            "property 'plnk' of every 'aGrf' of 'docu' 1 whose 'ID  ' is in {7}" },
        { ae::property(FourCC("pnam"),
              ae::property(FourCC("pilr"),
                  ae::property(FourCC("pare"), ae::byID(cGraphic, AEDesc::int32(231), document)))),
            "property 'pnam' of property 'pilr' of property 'pare' of 'aGrf' id 231 of 'docu' 1" },
        { ae::first(cGraphic, ae::named(cDocument, "Catalogue.indd")),
            "first 'aGrf' of 'docu' \"Catalogue.indd\"" },
        { ae::last(cDocument), "last 'docu'" },
        { ae::whose(FourCC("rect"), document,
              ae::logical(kAEAND,
                  { ae::compare(kAEEquals, ae::property(FourCC("pnam"), ae::examined()),
                        AEDesc::text("Logo")),
                      ae::compare(kAEGreaterThan, ae::property(FourCC("ID  "), ae::examined()),
                          AEDesc::real(3)) })),
            "every 'rect' of 'docu' 1 whose ('pnam' = \"Logo\") and ('ID  ' > 3.0)" },
        { AEDesc::list(
              { AEDesc::enumerated(FourCC("lmis")), AEDesc(), AEDesc::fileURL("/Links/a.tif"),
                  AEDesc::date(QDateTime(QDate(2014, 6, 30), QTime(8, 0), Qt::UTC)) }),
            "{'lmis', null, file \"/Links/a.tif\", date \"2014-06-30T08:00:00Z\"}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ae::describe(c.spec), c.text);
}

// The resolving side reads the whose-id-in test with the codes a script would have sent.
TEST(ObjectSpecifier, WhoseIDInCarriesTheScriptCodes)
{
    const AEDesc document = ae::indexed(cDocument, 1);
    const AEDesc ids = AEDesc::list({ AEDesc::int32(7), AEDesc::int32(9) });
    // Starts from "every graphic of document 1" and narrows it, so the result keeps that class and
    // container and only its key changes to a test. That is why the container below is the
    // document and not the "every" specifier.
    const AEDesc specifier = ae::whoseIDIn(ae::every(cGraphic, document), ids.items());
    const auto spec = ae::readObjectSpecifier(specifier);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->wantClass, cGraphic);
    EXPECT_EQ(spec->container, document);
    EXPECT_EQ(spec->keyForm, formTest);
    const AEDesc& test = spec->keyData;
    EXPECT_EQ(test.type(), typeCompDescriptor);
    // "ID is in the list" is stored the other way round, as "the list contains the ID". The list
    // is therefore the first object and the ID the second: {7, 9} contains 7.
    EXPECT_EQ(test.field(keyAECompOperator)->toFourCC(), kAEContains);
    EXPECT_EQ(*test.field(keyAEObject1), ids);

    // The second operand is a specifier itself, the ID property of the object being examined, so
    // the same reader takes it apart.
    const auto examinedID = ae::readObjectSpecifier(*test.field(keyAEObject2));
    ASSERT_TRUE(examinedID);
    EXPECT_EQ(examinedID->wantClass, cProperty);
    EXPECT_EQ(examinedID->keyForm, formPropertyID);
    EXPECT_EQ(examinedID->keyData, AEDesc::typeCode(formUniqueID));
    // The container is a marker for whichever object is being tested, not a real object; the test
    // is thus not tied to one graphic.
    EXPECT_EQ(examinedID->container.type(), typeObjectBeingExamined);
}

TEST(ObjectSpecifier, ReadingRefusesWhatIsNoSpecifier)
{
    // Has the right descriptor type but neither key form nor key data, so the type alone must not
    // be enough.
    const AEDesc withoutForm(typeObjectSpecifier,
        AERecordFields {
            { keyAEDesiredClass, AEDesc::typeCode(cGraphic) }, { keyAEContainer, AEDesc() } });
    // The third entry is the counterpart of `withoutForm`: coercing a full specifier to a record
    // keeps all four fields but changes the type, so the fields alone must not be enough either.
    // value() throws if that coercion is refused, so the case cannot quietly turn into another
    // one.
    const AEDesc notSpecifiers[] = {
        AEDesc(),
        AEDesc::record({ { keyAEDesiredClass, AEDesc::typeCode(cGraphic) } }),
        ae::every(cGraphic).coerce(typeAERecord).value(),
        withoutForm,
    };
    for (const AEDesc& desc : notSpecifiers)
        EXPECT_FALSE(ae::readObjectSpecifier(desc)) << ae::describe(desc);
}

} // namespace
