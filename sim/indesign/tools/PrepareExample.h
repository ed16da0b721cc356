#pragma once

// Makes a working copy of the example documents. Git keeps no modification times, so a fresh
// checkout would show every link out of date: the copy gets the times the documents recorded,
// except for the files the manifest names as modified (a day later) or missing (left out).
//
// The manifest, manifest.json in the examples folder:
//   { "documents": ["Sample Layout.indd", …],
//     "modified": ["pictures/forest.jpg", …], "missing": ["pictures/boats.jpg", …] }
// with paths relative to the examples folder.

#include "sim/indesign/model/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sim::indesign {

// Copies the documents and every file they link to into workFolder, which must be empty, not
// exist yet or be one this made before, which is renewed (sim/common/WorkFolder.h), and
// writes the documents there with absolute link paths. Answers the documents' paths in the
// manifest's order.
Result<QStringList> prepareExample(const QString& examplesFolder, const QString& workFolder);

// Sets a file's modification time (leaving its access time).
Status setFileModificationTime(const QString& path, const QDateTime& time);

} // namespace sim::indesign
