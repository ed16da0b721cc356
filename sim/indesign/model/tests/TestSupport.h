#pragma once

// Fixtures of the document model tests: the prepared example and small documents made here.

#include "sim/indesign/model/Application.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace sim::indesign::test {

// The example documents copied into a private folder and opened, the sample in front.
struct PreparedExample {
    testsupport::FixtureTree tree;
    Application app;
    QString samplePath;
    QString secondPath;
    OpenDocument* sample = nullptr;
    OpenDocument* second = nullptr;

    PreparedExample()
    {
        const auto prepared
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        if (!prepared)
            throw std::runtime_error(prepared.error().message.toStdString());
        samplePath = prepared.value().value(0);
        secondPath = prepared.value().value(1);
        second = app.open(secondPath).value();
        sample = app.open(samplePath).value();
    }

    QString picture(const QString& name) const { return tree.path("work/pictures/" + name); }
    QString original(const QString& name) const
    {
        return QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/") + name;
    }
    LinkStatus status(const OpenDocument& open, GraphicId id)
    {
        return app.graphicProperties(open, id).value().link.value().status;
    }
};

// The smallest valid document: one spread of two pages, one master, one layer, one graphic
// (id 7) linked to "a.png" beside the document.
inline QJsonObject minimalDocumentJson()
{
    const auto json = R"({
        "name": "Small.indd",
        "layers": [{"name": "Layer 1"}],
        "spreads": [{"pages": [{"name": "1"}, {"name": "2"}]}],
        "masterSpreads": [{"name": "A-Master"}],
        "graphics": [{
            "id": 7,
            "placement": {"page": 1, "layer": "Layer 1"},
            "placedSize": {"width": 72, "height": 36},
            "link": {"path": "a.png", "modified": "2024-01-02T03:04:05Z"}
        }]
    })";
    return QJsonDocument::fromJson(json).object();
}

inline QByteArray jsonBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

inline QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace sim::indesign::test
