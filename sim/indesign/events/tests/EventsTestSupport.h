/*
 * Builds the descriptors and events the tests need and hosts the event handlers in process. A
 * HostedExample prepares the example documents in its own folder, opens them and sends events
 * through its target; get, set and command build an event with event() and hand it to send().
 * Specifiers nest by container: the document holds the graphic, and the graphic its link.
 */
#pragma once

// Fixtures of the event handler tests: the prepared example hosted in this process, and
// events written the way the clients write them.

#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload stands in the namespace
// of the type it prints: the global one for AEDesc, ae for Reply.
void PrintTo(const AEDesc& desc, std::ostream* out);

namespace ae {
void PrintTo(const Reply& reply, std::ostream* out);
} // namespace ae

namespace sim::indesign::test {

using namespace vocabulary;

// Names a position, not a fixed document: once another document is brought to the front, the same
// specifier means that one.
inline AEDesc frontDocument()
{
    return ae::indexed(cDocument, 1);
}

inline AEDesc everyGraphic(AEDesc document = frontDocument())
{
    return ae::every(cGraphic, std::move(document));
}

inline AEDesc graphic(qint64 id, AEDesc document = frontDocument())
{
    return ae::byID(cGraphic, AEDesc::int64(id), std::move(document));
}

inline AEDesc linkOf(AEDesc graphics)
{
    return ae::property(pItemLink, std::move(graphics));
}

inline AEDesc ids(std::initializer_list<std::int32_t> values)
{
    AEDescList items;
    for (std::int32_t value : values)
        items.push_back(AEDesc::int32(value));
    return AEDesc::list(std::move(items));
}

inline AEDesc texts(const QStringList& values)
{
    AEDescList items;
    for (const QString& value : values)
        items.push_back(AEDesc::text(value));
    return AEDesc::list(std::move(items));
}

inline AEDesc status(FourCharCode code)
{
    return AEDesc::enumerated(code);
}

inline AppleEvent event(AEEventClass eventClass, AEEventID eventID, AEDesc directObject)
{
    AppleEvent made(eventClass, eventID);
    // A null direct object is left out of the event, not put in as a null parameter.
    if (!directObject.isNull())
        made.putParam(keyDirectObject, std::move(directObject));
    return made;
}

// The example documents prepared in a private folder and opened, the sample in front; the
// handlers hosted on this thread.
struct HostedExample {
    // The order of these members matters: the target is built from the host's handlers, and on
    // destruction it goes before the host, and the host before the folder.
    testsupport::FixtureTree tree;
    HostedInDesign host;
    ae::InProcessTarget target { host.handlers() };
    QString samplePath;
    QString secondPath;
    int changes = 0;
    int quits = 0;

    // The callbacks capture this, so the object must stay where it was built.
    HostedExample()
        : host({}, { [this] { ++changes; }, [this] { ++quits; } })
    {
        const auto prepared
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        // The ASSERT macros cannot be used in a constructor, so a failed set-up throws, which
        // fails the test.
        if (!prepared)
            throw std::runtime_error(prepared.error().message.toStdString());
        samplePath = prepared.value().value(0);
        secondPath = prepared.value().value(1);
        // open() puts each document in front, so the sample is opened last to become document 1.
        if (!app().open(secondPath) || !app().open(samplePath))
            throw std::runtime_error("cannot open the example documents");
    }

    Application& app() { return host.application(); }
    // The index counts from 0, while specifiers count from 1. The result is taken unchecked, so
    // the index must be that of an open document.
    OpenDocument& document(int index) { return *app().documentAt(index).value(); }
    QString picture(const QString& name) const { return tree.path("work/pictures/" + name); }

    ae::Reply send(const AppleEvent& sent) { return target.send(sent); }

    // The standard get; `asType` is the type asked for ('rtyp'), none when 0.
    ae::Reply get(AEDesc specifier, DescType asType = 0)
    {
        AppleEvent get = event(kAECoreSuite, kAEGetData, std::move(specifier));
        if (asType)
            get.putParam(keyAERequestedType, AEDesc::typeCode(asType));
        return send(get);
    }

    ae::Reply set(AEDesc property, AEDesc value)
    {
        AppleEvent set = event(kAECoreSuite, kAESetData, std::move(property));
        set.putParam(keyAEData, std::move(value));
        return send(set);
    }

    // A host command on one object, with its 'to  ' file when given.
    ae::Reply command(AEEventID id, AEDesc object, AEDesc to = {})
    {
        AppleEvent sent = event(kInDesignSuite, id, std::move(object));
        if (!to.isNull())
            sent.putParam(keyTo, std::move(to));
        return send(sent);
    }
};

} // namespace sim::indesign::test
