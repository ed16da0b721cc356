#pragma once

// Apple events to a running InDesign named by its application path, as every InDesign layer
// sends them (the version 7 script object, the version 6 glue and its compiled script): the
// InDesign is the application registered in the workspace with that path, reached through the
// socket its entry names, and found again when it has started anew; or one target given for
// every path (tests). Requests sent together go out at once and are answered in order. A
// request that cannot reach InDesign answers procNotFound. Safe to use from several threads.
//
// With it the specifiers and events the layers share: the front document, its graphics, a
// graphic by id, a document by its file's path, the get event.

#include "platform/appleevents/AppleEvent.h"
#include "platform/appleevents/Target.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace indesign {

inline constexpr std::chrono::milliseconds kBulkTimeout { 30'000 };
inline constexpr std::chrono::milliseconds kItemTimeout { 10'000 };

class InDesignRequests {
public:
    InDesignRequests() = default;
    // Every request goes to `target`, whatever path it names.
    explicit InDesignRequests(std::shared_ptr<ae::Target> target);

    ae::Reply send(
        const QString& indesignPath, const AppleEvent& event, std::chrono::milliseconds timeout);
    // The events go to InDesign together; the replies come in their order.
    std::vector<ae::Reply> sendAll(const QString& indesignPath,
        const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout);
    // The same with each reply handed to take in their order, as it is read where the transport
    // allows (ae::Target::sendAllTaking): take sees every position once, a failed one too.
    std::vector<ae::Reply> sendAll(const QString& indesignPath,
        const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout,
        const ae::Target::ReplyTaker& take);
    ae::Reply get(const QString& indesignPath, const AEDesc& specifier,
        std::chrono::milliseconds timeout, bool asList = false);
    // Gets of the specifiers sent together, each answered as a list; with take, as sendAll.
    std::vector<ae::Reply> getAll(const QString& indesignPath,
        const std::vector<AEDesc>& specifiers, std::chrono::milliseconds timeout,
        const ae::Target::ReplyTaker& take = {});

    // The target the path's requests go to now; nothing while that InDesign does not run. A
    // restarted InDesign has another one.
    std::shared_ptr<ae::Target> targetFor(const QString& indesignPath, bool fresh = false);

private:
    const std::shared_ptr<ae::Target> injected_;
    std::mutex targetsMutex_;
    QHash<QString, std::shared_ptr<ae::Target>> targets_; // by InDesign path
};

AEDesc frontDocument();
AEDesc allGraphics(); // every graphic of the front document
// The integer as InDesign's 32-bit ids travel, 64-bit only beyond their range.
AEDesc integerDesc(qint64 value);
AEDesc graphicWithID(qint64 id, AEDesc document = frontDocument());
// The document whose file is at the path: documents of one name in different folders are
// told apart.
AEDesc documentAtPath(const QString& posixPath);
AppleEvent eventWith(AEEventClass eventClass, AEEventID eventID, AEDesc directObject = {});
// A get, answered as a list when asked so.
AppleEvent getEvent(const AEDesc& specifier, bool asList);

} // namespace indesign
