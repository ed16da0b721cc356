#pragma once

// Which of the selected pictures open, and in what, in each of the open-with tool's modes, and
// what the tool's panel shows for the selection.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

// "openWithType": each picture's default application, or the one selected in the list.
inline constexpr qint64 kOpenWithDefaultApplication = 0;
inline constexpr qint64 kOpenWithListApplication = 1;

inline const QString kCannotOpenAllPicturesAlert = QStringLiteral("Cannot open all pictures.");
inline const QString kCannotOpenDefaultModeMessage
    = QStringLiteral("Some pictures cannot be open because they are missing, have no disk file, "
                     "or no default application was found.");
inline const QString kCannotOpenListModeMessage
    = QStringLiteral("Some pictures cannot be open because they are missing or have no disk file.");
inline const QString kNoApplicationAlert = QStringLiteral("No application.");
inline const QString kNoApplicationMessage
    = QStringLiteral("Select an application from the list first.");
inline const QString kAddDefaultApplicationErrorAlert
    = QStringLiteral("Error adding default application to list.");

struct OpenRequest {
    QString filePath;
    QString applicationPath;

    bool operator==(const OpenRequest&) const = default;
};

struct OpenPlan {
    std::vector<OpenRequest> opens; // in display order
    bool anySkipped = false; // then the mode's "Cannot open all pictures." alert follows
};

// The selected pictures with a disk file that is neither missing nor embedded and a known
// default application, each in that application.
OpenPlan DefaultApplicationOpenPlan(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile);
// The selected pictures with a disk file that is not missing, each in the application.
OpenPlan ListApplicationOpenPlan(std::span<const picinfo> displayRecords,
    const QString& applicationPath, const PictureStatusProfile& profile);

// What the panel shows for the main list's selection.
struct OpenWithPanelInput {
    int selectionType = 0; // GetListSelectionType: 0 none, 1 several, 2 one
    qint64 selectedCount = 0;
    std::optional<picinfo> firstSelected;
    qint64 openWithType = kOpenWithDefaultApplication;
    qsizetype applicationCount = 0; // entries in the list
    bool applicationRowSelected = false; // a row of the list's table
};

struct OpenWithPanelState {
    bool openEnabled = false;
    QString openTitle;
    bool addDefaultApplicationEnabled = false;
    QString defaultApplicationName;
    QString defaultApplicationPath; // its icon; empty: the generic item icon
    bool removeEnabled = false;

    bool operator==(const OpenWithPanelState&) const = default;
};

OpenWithPanelState DecideOpenWithPanelState(const OpenWithPanelInput& input);

// The application list's context menu: item 2 (remove) needs a selected row, item 3 (remove
// all) a row at all.
struct OpenWithContextMenuState {
    bool removeEnabled = false;
    bool removeAllEnabled = false;
};
OpenWithContextMenuState DecideOpenWithContextMenuState(qsizetype rowCount, bool rowSelected);
