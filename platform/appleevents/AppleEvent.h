#pragma once

// An Apple event (class, id and keyed parameters, the direct object under '----') and the
// reply to it: a result, or an error number with its message.

#include "platform/appleevents/AEDesc.h"
#include "platform/appleevents/AEErrors.h"

#include <QString>

#include <cstdint>

class AppleEvent {
public:
    AppleEvent(AEEventClass eventClass, AEEventID eventID);
    // With the parameters given as one record; anything but a typeAERecord gives none.
    AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc params);

    AEEventClass eventClass() const { return eventClass_; }
    AEEventID eventID() const { return eventID_; }

    // The parameters as one record descriptor (typeAERecord).
    const AEDesc& params() const { return params_; }
    // Nothing when the event has no parameter under the key.
    const AEDesc* param(AEKeyword key) const { return params_.field(key); }
    const AEDesc* directObject() const { return param(keyDirectObject); }
    void putParam(AEKeyword key, AEDesc value) { params_.setField(key, std::move(value)); }

    bool operator==(const AppleEvent&) const = default;

private:
    AEEventClass eventClass_;
    AEEventID eventID_;
    AEDesc params_ = AEDesc::record();
};

namespace ae {

struct Reply {
    // noErr, a send error (errAETimeout, procNotFound …) or the handler's error number, which
    // may be a host's own code beyond the Mac ranges.
    std::int32_t errorNumber = noErr;
    QString errorString;
    AEDesc result; // the reply's direct object; typeNull when there is none

    static Reply success(AEDesc result = {});
    static Reply failure(std::int32_t errorNumber, const QString& errorString = {});
    bool ok() const { return errorNumber == noErr; }
    bool operator==(const Reply&) const = default;
};

} // namespace ae
