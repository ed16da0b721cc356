#pragma once

// An Apple event (class, id and keyed parameters, the direct object under '----') and the
// reply to it: a result, or an error number with its message.

#include "platform/appleevents/AEDesc.h"
#include "platform/appleevents/AEErrors.h"

#include <QString>

#include <cstdint>

// The return id that asks the sender to choose one, and the transaction id of an event that
// belongs to no transaction.
inline constexpr std::int16_t kAutoGenerateReturnID = -1;
inline constexpr std::int32_t kAnyTransactionID = 0;

class AppleEvent {
public:
    AppleEvent(AEEventClass eventClass, AEEventID eventID);
    // With the parameters given as one record; anything but a typeAERecord gives none.
    AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc params);
    // Addressed to the target ('kpid' and the like), as AECreateAppleEvent makes one. The
    // transports find their peer themselves and choose the return ids they send: these
    // attributes are for whoever executes the event in this process.
    AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc target, std::int16_t returnID,
        std::int32_t transactionID);

    AEEventClass eventClass() const { return eventClass_; }
    AEEventID eventID() const { return eventID_; }
    const AEDesc& target() const { return target_; }
    std::int16_t returnID() const { return returnID_; }
    std::int32_t transactionID() const { return transactionID_; }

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
    AEDesc target_;
    std::int16_t returnID_ = kAutoGenerateReturnID;
    std::int32_t transactionID_ = kAnyTransactionID;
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
