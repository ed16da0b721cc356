/*
 * Sends Apple events to the InDesign at a bundle path and builds the events and object specifiers
 * that the requests share. Every request ends in the longest sendAll, which gets a target from
 * targetFor, sends the batch and renews the target when the connection proves stale. Targets are
 * kept per clean bundle path under a mutex, unless one was given to the constructor, which then
 * serves every path.
 */
#include "indesign/common/InDesignRequests.h"

#include "indesign/common/InDesignHostProfile.h"
#include "indesign/common/InDesignVocabulary.h"
#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/workspace/Registry.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace indesign {

InDesignRequests::InDesignRequests(std::shared_ptr<ae::Target> target)
    : injected_(std::move(target))
{
}

std::shared_ptr<ae::Target> InDesignRequests::targetFor(const QString& indesignPath, bool fresh)
{
    if (injected_)
        return injected_;
    const QString bundle = QDir::cleanPath(indesignPath);
    const std::lock_guard lock(targetsMutex_);
    if (!fresh) {
        if (const auto known = targets_.find(bundle); known != targets_.end())
            return known.value();
    }
    // The old entry goes before the search, so when no running InDesign matches, no stale target
    // is left for the next call.
    targets_.remove(bundle);
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        // A match needs the bundle identifier, a socket path and the same bundle path, so a second
        // InDesign installed elsewhere is not taken by mistake.
        if (app.bundleIdentifier != kInDesignBundleIdentifier || app.appleEventSocketPath.isEmpty()
            || QDir::cleanPath(app.bundlePath) != bundle)
            continue;
        auto target = std::make_shared<ae::SocketTarget>(app.appleEventSocketPath);
        targets_.insert(bundle, target);
        return target;
    }
    return nullptr;
}

ae::Reply InDesignRequests::send(
    const QString& indesignPath, const AppleEvent& event, std::chrono::milliseconds timeout)
{
    // Moved out: a copy would duplicate a large answer.
    return std::move(sendAll(indesignPath, { event }, timeout).front());
}

std::vector<ae::Reply> InDesignRequests::sendAll(const QString& indesignPath,
    const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout)
{
    return sendAll(indesignPath, events, timeout, {});
}

std::vector<ae::Reply> InDesignRequests::sendAll(const QString& indesignPath,
    const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout,
    const ae::Target::ReplyTaker& take)
{
    // The replies handed to take so far; those after are handed once they are not sent again.
    std::size_t handed = 0;
    // Wraps take to note how far the replies have been handed on. It counts on their coming in
    // order, as handed is the last position plus one.
    const ae::Target::ReplyTaker taking = [&](std::size_t position, ae::Reply& reply) {
        take(position, reply);
        handed = position + 1;
    };
    const auto sendTo = [&](ae::Target& target) {
        return take ? target.sendAllTaking(events, timeout, taking)
                    : target.sendAll(events, timeout);
    };
    std::shared_ptr<ae::Target> target = targetFor(indesignPath);
    // Without a target each event still gets a reply, a procNotFound failure, so callers can match
    // replies to events by position.
    std::vector<ae::Reply> replies
        = target ? sendTo(*target) : std::vector(events.size(), ae::Reply::failure(procNotFound));
    if (target && !injected_ && !replies.empty()) {
        // The batch is sent again only if no reply was handed on yet; otherwise take would get the
        // same positions twice. An injected target is never looked up again.
        if (replies.front().errorNumber == procNotFound && handed == 0) {
            // The InDesign may have started again with another socket; nothing reached it.
            std::shared_ptr<ae::Target> renewed = targetFor(indesignPath, true);
            if (renewed)
                replies = sendTo(*renewed);
        } else if (std::any_of(replies.begin(), replies.end(), [](const ae::Reply& reply) {
                       return reply.errorNumber == connectionInvalid;
                   })) {
            // The batch is not repeated after a lost connection; only the stored target is
            // renewed, for the next call.
            targetFor(indesignPath, true);
        }
    }
    if (take) {
        // Hands on what was not taken during sending: with 5 replies and 2 already taken,
        // positions 2, 3 and 4 follow here. This also covers failures made without a target.
        for (; handed < replies.size(); ++handed)
            take(handed, replies[handed]);
    }
    return replies;
}

ae::Reply InDesignRequests::get(const QString& indesignPath, const AEDesc& specifier,
    std::chrono::milliseconds timeout, bool asList)
{
    return send(indesignPath, getEvent(specifier, asList), timeout);
}

std::vector<ae::Reply> InDesignRequests::getAll(const QString& indesignPath,
    const std::vector<AEDesc>& specifiers, std::chrono::milliseconds timeout,
    const ae::Target::ReplyTaker& take)
{
    std::vector<AppleEvent> events;
    events.reserve(specifiers.size());
    for (const AEDesc& specifier : specifiers)
        events.push_back(getEvent(specifier, true));
    return sendAll(indesignPath, events, timeout, take);
}

AEDesc frontDocument()
{
    return ae::indexed(cDocument, 1);
}

AEDesc allGraphics()
{
    return ae::every(cGraphic, frontDocument());
}

AEDesc integerDesc(qint64 value)
{
    // The smaller type is used wherever it fits: 2147483647 goes as a 32-bit integer, 2147483648
    // as a 64-bit one.
    return value >= INT32_MIN && value <= INT32_MAX ? AEDesc::int32(std::int32_t(value))
                                                    : AEDesc::int64(value);
}

AEDesc graphicWithID(qint64 id, AEDesc document)
{
    return ae::byID(cGraphic, integerDesc(id), std::move(document));
}

AEDesc documentAtPath(const QString& posixPath)
{
    // The document is chosen by comparing its file path, not by index, so the specifier still fits
    // when the order of the open documents changes.
    return ae::whose(cDocument, {},
        ae::compare(kAEEquals, ae::property(pFilePath, ae::examined()), AEDesc::text(posixPath)));
}

AppleEvent eventWith(AEEventClass eventClass, AEEventID eventID, AEDesc directObject)
{
    AppleEvent event(eventClass, eventID);
    // A null direct object is left out instead of being sent as an empty parameter.
    if (!directObject.isNull())
        event.putParam(keyDirectObject, std::move(directObject));
    return event;
}

AppleEvent getEvent(const AEDesc& specifier, bool asList)
{
    AppleEvent event = eventWith(kAECoreSuite, kAEGetData, specifier);
    // Asks for a list even where one value would do, since readers such as idListOf go through the
    // result's items.
    if (asList)
        event.putParam(keyAERequestedType, AEDesc::typeCode(typeAEList));
    return event;
}

} // namespace indesign
