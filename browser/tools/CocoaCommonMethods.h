#pragma once

// The small file, text and control operations the tools share: file kind, size and lock
// state, existence tests, HFS paths, the Trash test, control sizing, the file-size text, a
// two-button alert and the open panels. Alerts and panels go through appkit::alertService().

#include <QString>

#include <optional>

class QWidget;

class CocoaCommonMethods {
public:
    // The kind of the file ("JPEG image"); "Unknown Kind" when there is none.
    QString fileKindString(const QString& path) const;
    // The size in bytes; 0 when it cannot be read.
    qint64 fileSize(const QString& path) const;
    // The file's immutable attribute; false when it cannot be read.
    bool fileIsLocked(const QString& path) const;
    bool checkFolderExistance(const QString& path) const;
    // The path exists and is not a folder.
    bool checkFileExistance(const QString& path) const;
    std::optional<QString> hfsPathFromPath(const QString& path) const;
    bool isTrashedFileAtPath(const QString& path) const;

    // Moves the view down by originOffset and makes it heightOffset taller.
    void offsetAndResizeOneControlVertically(
        QWidget* view, int originOffset, int heightOffset) const;
    // Sizes the control to its content plus 10, at most maxWidth wide.
    void resizeControlToFitText(QWidget* control, int maxWidth) const;
    // Sizes the control to its content less 5, no wider than what its parent leaves to the
    // right of it less 35.
    void resizeControlToFitText(QWidget* control) const;

    QString stringFromFileSize(qint64 bytes) const;

    // Beeps and asks with a critical alert; true when the first button was pressed.
    bool displayCautionAlertTwoButtons(const QString& message, const QString& smallType,
        const QString& defaultButton, const QString& secondButton) const;

    // Open panels for one folder or one file; nothing when cancelled.
    std::optional<QString> chooseFolder() const;
    std::optional<QString> chooseFile() const;
    std::optional<QString> chooseFileWithMessage(const QString& message) const;
};
