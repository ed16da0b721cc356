#pragma once

// A generated QuarkXPress project: one layout of numbered single pages holding many picture
// boxes that place the given files in turn, on two layers.

#include <QString>
#include <QStringList>

#include <optional>

namespace bench {

struct GeneratedProject {
    QString name;
    int boxCount = 0;
    int boxesPerPage = 1;
    QStringList pictures; // placed in turn; TIFF for ".tif", JPEG for the others
};

// Writes the project into an existing folder, as compact JSON; answers its path, or nothing
// when a picture cannot be read or the file cannot be written.
std::optional<QString> writeGeneratedProject(
    const QString& folder, const GeneratedProject& project);

} // namespace bench
