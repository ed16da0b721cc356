#pragma once

// Small layout documents made by a test: pictures placed on one page, each linking a file of
// the test's tree in the state the test asks for.

#include "tests/support/FixtureTree.h"

#include <QString>

#include <vector>

namespace e2e {

enum class LinkState { ok, modified, missing, noDiskFile, embedded };

struct PlacedPicture {
    qint64 id;
    QString file; // relative to the tree, or absolute; several pictures may place one file
    LinkState state = LinkState::ok;
    QByteArray contents = {}; // of the file made for it; empty: pictureBytes(file)
};

struct GeneratedLayout {
    QString name = QStringLiteral("Generated Layout.indd");
    std::vector<PlacedPicture> pictures;
    bool newIdOnRelink = false;
};

// Bytes of a picture file, different for every path.
QByteArray pictureBytes(const QString& relativePath);

// Writes the pictures' files (none for missing pictures) and the document into the tree;
// answers the document's path.
QString makeLayout(testsupport::FixtureTree& tree, const GeneratedLayout& layout);

} // namespace e2e
