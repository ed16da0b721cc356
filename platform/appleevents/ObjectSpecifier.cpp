/*
 * Builds object specifiers and tests as nested descriptors and reads a specifier back one level at
 * a time. The element and property builders all end in objectSpecifier and differ in key form and
 * key data; compare and logical build the tests that whose takes as key data. A specifier holds
 * its container inside it, so the outermost call names the innermost element. readObjectSpecifier
 * serves resolving and also whoseIDIn, which takes an existing specifier apart to filter it.
 */
#include "platform/appleevents/ObjectSpecifier.h"

namespace ae {

namespace {

AEDesc ordinal(DescType elementClass, FourCharCode which, AEDesc container)
{
    // Shares its key form with indexed; the type of the key data tells them apart, an ordinal code
    // here and an integer there.
    return objectSpecifier(elementClass, std::move(container), formAbsolutePosition,
        AEDesc(typeAbsoluteOrdinal, which));
}

} // namespace

AEDesc objectSpecifier(DescType wantClass, AEDesc container, FourCharCode keyForm, AEDesc keyData)
{
    // For every 'aGrf' of 'docu' 1, the outer record has class 'aGrf' and the ordinal kAEAll, and
    // its container is a second record with class 'docu', key data 1 and a null container.
    AERecordFields fields;
    fields.reserve(4);
    fields.push_back({ keyAEDesiredClass, AEDesc::typeCode(wantClass) });
    fields.push_back({ keyAEContainer, std::move(container) });
    fields.push_back({ keyAEKeyForm, AEDesc::enumerated(keyForm) });
    fields.push_back({ keyAEKeyData, std::move(keyData) });
    return AEDesc(typeObjectSpecifier, std::move(fields));
}

AEDesc indexed(DescType elementClass, std::int32_t index, AEDesc container)
{
    return objectSpecifier(
        elementClass, std::move(container), formAbsolutePosition, AEDesc::int32(index));
}

AEDesc every(DescType elementClass, AEDesc container)
{
    return ordinal(elementClass, kAEAll, std::move(container));
}

AEDesc first(DescType elementClass, AEDesc container)
{
    return ordinal(elementClass, kAEFirst, std::move(container));
}

AEDesc last(DescType elementClass, AEDesc container)
{
    return ordinal(elementClass, kAELast, std::move(container));
}

AEDesc named(DescType elementClass, const QString& name, AEDesc container)
{
    return objectSpecifier(elementClass, std::move(container), formName, AEDesc::text(name));
}

AEDesc byID(DescType elementClass, AEDesc id, AEDesc container)
{
    return objectSpecifier(elementClass, std::move(container), formUniqueID, std::move(id));
}

AEDesc property(DescType propertyCode, AEDesc container)
{
    // The class wanted is cProperty for all properties; which one is meant stands in the key data.
    return objectSpecifier(
        cProperty, std::move(container), formPropertyID, AEDesc::typeCode(propertyCode));
}

AEDesc examined()
{
    return AEDesc(typeObjectBeingExamined, std::monostate {});
}

AEDesc compare(FourCharCode comparisonOperator, AEDesc object1, AEDesc object2)
{
    AERecordFields fields;
    fields.reserve(3);
    fields.push_back({ keyAECompOperator, AEDesc::enumerated(comparisonOperator) });
    fields.push_back({ keyAEObject1, std::move(object1) });
    fields.push_back({ keyAEObject2, std::move(object2) });
    return AEDesc(typeCompDescriptor, std::move(fields));
}

AEDesc logical(FourCharCode logicalOperator, AEDescList terms)
{
    AERecordFields fields;
    fields.reserve(2);
    fields.push_back({ keyAELogicalOperator, AEDesc::enumerated(logicalOperator) });
    fields.push_back({ keyAELogicalTerms, AEDesc::list(std::move(terms)) });
    return AEDesc(typeLogicalDescriptor, std::move(fields));
}

AEDesc whose(DescType elementClass, AEDesc container, AEDesc test)
{
    return objectSpecifier(elementClass, std::move(container), formTest, std::move(test));
}

AEDesc whoseIDIn(const AEDesc& elements, AEDescList ids)
{
    // The test reads "the list contains the id", so the list is the first operand and the id of
    // the examined element the second. With ids {7, 9}, an element with id 9 passes and one with
    // id 8 does not.
    auto test
        = compare(kAEContains, AEDesc::list(std::move(ids)), property(formUniqueID, examined()));
    // Only class and container are carried over. The key form and data are replaced by the test,
    // so passing "'aGrf' 2" would search every 'aGrf' in that container.
    if (const auto spec = readObjectSpecifier(elements))
        return whose(spec->wantClass, spec->container, std::move(test));
    // Anything that is not a readable specifier becomes the container itself, with elements of any
    // class tested.
    return whose(typeWildCard, elements, std::move(test));
}

std::optional<ObjectSpecifier> readObjectSpecifier(const AEDesc& desc)
{
    if (desc.type() != typeObjectSpecifier)
        return std::nullopt;
    // One pass over the fields: resolving reads every level of every specifier.
    static const AEDesc none;
    std::optional<FourCharCode> wantClass;
    const AEDesc* container = nullptr;
    std::optional<FourCharCode> keyForm;
    const AEDesc* keyData = &none;
    // Fields are found by key, so their order doesn't matter, and unknown keys are skipped. If a
    // key occurs twice, the later field counts.
    for (const AEKeyDesc& field : desc.fields()) {
        switch (field.key) {
        case keyAEDesiredClass:
            wantClass = field.desc.toFourCC();
            break;
        case keyAEContainer:
            container = &field.desc;
            break;
        case keyAEKeyForm:
            keyForm = field.desc.toFourCC();
            break;
        case keyAEKeyData:
            keyData = &field.desc;
            break;
        default:
            break;
        }
    }
    // A container that is the null descriptor is present and passes; only a missing field fails.
    // Missing key data is allowed and reads as null.
    if (!wantClass || !container || !keyForm)
        return std::nullopt;
    return ObjectSpecifier { *wantClass, *container, *keyForm, *keyData };
}

} // namespace ae
