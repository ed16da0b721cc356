/*
 * Copies the caller's text for states 1 to 3 into a Pascal string, leaving it untouched otherwise,
 * so callers must fill it beforehand.
 */
#include "carbon/common/AttributeStates.h"

namespace carbon {

void GetNotOKStatusPictureAttributeString(
    SInt16 state, StringPtr text, const AttributeStateTexts& texts)
{
    switch (state) {
    case 1:
        SetPascalBytes(text, texts.notApplicable);
        break;
    case 2:
        SetPascalBytes(text, texts.unknown);
        break;
    case 3:
        SetPascalBytes(text, texts.notRead);
        break;
    default:
        break;
    }
}

} // namespace carbon
