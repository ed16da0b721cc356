#pragma once

// Result codes of the Apple Event Manager and of sending to another process
// (procNotFound, -600, is in MacTypes.h).

#include "platform/carbon/MacTypes.h"

enum : OSErr {
    connectionInvalid = -609,
    errAECoercionFail = -1700,
    errAEDescNotFound = -1701,
    errAECorruptData = -1702,
    errAEWrongDataType = -1703,
    errAENotAEDesc = -1704,
    errAEBadListItem = -1705,
    errAENotAppleEvent = -1707,
    errAEEventNotHandled = -1708,
    errAEReplyNotValid = -1709,
    errAETimeout = -1712,
    errAEParamMissed = -1715,
    errAEHandlerNotFound = -1717,
    errAEIllegalIndex = -1719,
    errAENotAnObjSpec = -1727,
    errAENoSuchObject = -1728,
    errAEEventFailed = -10000,
    errAETypeError = -10001,
    errAEBadKeyForm = -10002,
    errAENotModifiable = -10003,
    errAECantHandleClass = -10010,
};
