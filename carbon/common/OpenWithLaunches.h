#pragma once

// Opening the pictures' files in applications off the main thread: launching reads the
// applications' files and waits for them to start, which the dialog must not.

#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/FSCatalog.h"

#include <QString>

#include <vector>

namespace carbon {

inline constexpr OSErr kLSLaunchFailedErr = -10810;

// Opens the one document in the application; noErr once the application was started with
// it. On any thread.
OSErr MyLaunchApplication(const FSSpec& application, const FSRef& document);

struct DocumentLaunch {
    FSSpec application;
    FSRef document;
};

// Opens each document in its application, in order, on a worker thread. Each one that fails
// is told on the main thread: a beep and the note alert with the failure text. A batch asked
// while one runs starts after it.
void LaunchDocuments(std::vector<DocumentLaunch> launches,
    const QString& failure = QStringLiteral("Cannot open these pictures."));

// Waits until every batch asked so far has been opened, then tells its failures.
void FinishDocumentLaunches();

} // namespace carbon
