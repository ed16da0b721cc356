#pragma once

// What an InDesign deliverable expects of the InDesign it works with: which running
// application qualifies and how the window names it when it is missing.

#include <QString>
#include <QStringView>

#include <functional>

inline const QString kInDesignBundleIdentifier = QStringLiteral("com.adobe.InDesign");

struct InDesignHostProfile {
    QString bundleIdentifier = kInDesignBundleIdentifier;
    // Whether a running application of that identifier, by its short version, is one to use.
    std::function<bool(const QString& shortVersion)> versionQualifies;
    QString notRunningText; // "Adobe InDesign CC 2015 not running"
    QString noDocumentText; // "No document is currently open in InDesign CC 2015"
    // Whether InDesign's name (its file name without extension) follows the no-document text.
    bool noDocumentTextNamesInDesign = false;
    // Followed by InDesign's name while it shows a modal dialog.
    QString modalDialogText = QStringLiteral("A modal dialog is open in ");
    // Whether the wait for a modal dialog first asks the InDesign held, without detecting it
    // again, and hides the message at its end whether or not one runs.
    bool modalWaitAsksHeldInDesignFirst = false;
};

// The number a text starts with, as far as it reads as one (0 when it does not), the way the
// versions are read.
qint64 LeadingIntegerValue(QStringView text);
