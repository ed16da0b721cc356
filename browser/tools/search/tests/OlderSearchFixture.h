#pragma once

// What the tests of the older search panel in each deliverable share: copies of the example's
// missing picture laid out so a volume walk tells them apart, the find list a walk for its
// name gives, and the find list as text.

#include "browser/tools/search/XTFindList.h"
#include "tests/support/FixtureTree.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QStringList>

namespace searchtest {

// The example's missing picture's name, and where its copies lie below the folder given.
inline const QString kMissingPictureName = QStringLiteral("boats.jpg");
inline const QString kRelinkedCopy = QStringLiteral("Archive/Old/boats.jpg");

// Copies of the missing picture (its bytes from the examples) in a folder "Archive": a hidden
// one, one inside a package, one in a subfolder, and one whose name differs in letter case.
inline void placeMissingPictureCopies(
    testsupport::FixtureTree& tree, const QString& folder, const QString& examplesFolder)
{
    QFile original(examplesFolder + QStringLiteral("/pictures/boats.jpg"));
    const QByteArray bytes = original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    for (const char* copy : { "Archive/.boats.jpg", "Archive/Boats.jpg", "Archive/Old/boats.jpg",
             "Archive/Viewer.app/Contents/boats.jpg" })
        tree.add(folder + QLatin1Char('/') + QLatin1String(copy), bytes);
}

// Each row of the find list: volume or folder, name and kind.
inline QStringList findListRows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column : { xtension::FINDLIST_COLUMN_VOLUME, xtension::FINDLIST_COLUMN_NAME,
                 xtension::FINDLIST_COLUMN_TYPE })
            cells << model.data(model.index(row, column)).toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// What a walk of the volume for the missing picture's name finds, in the catalog's order: the
// hidden copy and the one in the package too, not the one of another letter case.
inline QStringList walkedFindList(const QString& volumeName)
{
    QStringList rows;
    for (int copy = 0; copy < 3; ++copy)
        rows << volumeName + QStringLiteral(" | ")
                + (copy == 0 ? QStringLiteral(".boats.jpg") : kMissingPictureName)
                + QStringLiteral(" | JPEG image");
    return rows;
}

} // namespace searchtest
