#pragma once

// The parts every generated benchmark document shares: links to picture files on the disk and
// a document of numbered pages holding many graphics.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bench {

// Links to the files as they are now, with the link type typeNameOf gives for each path.
sim::indesign::Result<QList<sim::indesign::Link>> linksToPictures(
    const QStringList& paths, const std::function<QString(const QString&)>& typeNameOf);

struct GeneratedDocument {
    QString name;
    QStringList layers;
    int graphicCount = 0;
    int graphicsPerPage = 1;
    std::function<sim::indesign::Graphic(int index)> graphicAt; // placed on its own page
};

// Writes the document into an existing folder, as compact JSON; answers its path.
sim::indesign::Result<QString> writeGeneratedDocument(
    const QString& folder, const GeneratedDocument& generated);

} // namespace bench
