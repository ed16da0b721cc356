#pragma once

// Object specifiers and the tests inside them, built so they read like the scripts they stand
// for: ae::property(FourCC("plnk"), ae::every(FourCC("aGrf"), ae::indexed(FourCC("docu"), 1)))
// is "property 'plnk' of every 'aGrf' of 'docu' 1". The outermost container, the application,
// is the null descriptor.

#include "platform/appleevents/AEDesc.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ae {

AEDesc objectSpecifier(DescType wantClass, AEDesc container, FourCharCode keyForm, AEDesc keyData);

AEDesc indexed(DescType elementClass, std::int32_t index, AEDesc container = {}); // 1 is first
AEDesc every(DescType elementClass, AEDesc container = {});
AEDesc first(DescType elementClass, AEDesc container = {});
AEDesc last(DescType elementClass, AEDesc container = {});
AEDesc named(DescType elementClass, const QString& name, AEDesc container = {});
AEDesc byID(DescType elementClass, AEDesc id, AEDesc container = {});
AEDesc property(DescType propertyCode, AEDesc container = {});

// Tests: "it" (the element being examined), a comparison and a logical combination.
AEDesc examined();
AEDesc compare(FourCharCode comparisonOperator, AEDesc object1, AEDesc object2);
AEDesc logical(FourCharCode logicalOperator, AEDescList terms);
AEDesc whose(DescType elementClass, AEDesc container, AEDesc test);
// The elements of `elements` (an every-specifier: its class and container are kept) whose id
// is one of `ids`: "every 'aGrf' of 'docu' 1 whose 'ID  ' is in {7}".
AEDesc whoseIDIn(const AEDesc& elements, AEDescList ids);

// The four parts of an object specifier, for the side that resolves it: the container and the
// key data are those of the specifier read, not copies, so that resolving a deep specifier
// level by level copies nothing. Valid while that descriptor lives unchanged.
struct ObjectSpecifier {
    DescType wantClass = 0;
    const AEDesc& container;
    FourCharCode keyForm = 0;
    const AEDesc& keyData; // the null descriptor when the specifier has none
};
// Nothing unless `desc` is an object specifier with a class, a container and a key form.
std::optional<ObjectSpecifier> readObjectSpecifier(const AEDesc& desc);

} // namespace ae
