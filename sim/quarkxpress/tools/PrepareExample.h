#pragma once

// Makes a working copy of the example projects. Git keeps no modification times, so every
// picture of a fresh checkout would look modified: the copy records, for each picture it
// copies, the copy's own modification time, except for the pictures the manifest names as
// modified (recorded a day earlier) or missing (left out).
//
// The manifest, quarkxpress-manifest.json in the examples folder:
//   { "projects": ["Catalogue.qxp", …],
//     "modified": ["pictures/forest.jpg", …], "missing": ["pictures/boats.jpg", …] }
// with paths relative to the examples folder. Pictures are copied to the same place relative
// to the work folder, so the projects' relative paths hold.

#include <QString>
#include <QStringList>

#include <variant>

namespace sim::quarkxpress {

// workFolder must be empty, not exist yet or be one this made before, which is renewed
// (sim/common/WorkFolder.h). The prepared projects' paths in the manifest's order, or the
// message why they cannot be made.
std::variant<QStringList, QString> prepareQuarkXPressExample(
    const QString& examplesFolder, const QString& workFolder);

} // namespace sim::quarkxpress
