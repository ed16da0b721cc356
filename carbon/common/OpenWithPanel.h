#pragma once

// The open-with panel (dialog 25210, page 0 of the panel area): the selected pictures opened
// each in its default application or all in the application chosen from the list the user
// keeps (OpenWithList), the selected picture's default application, and the list's export
// controls; its close picture closes the panel.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/LocalString.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>

namespace carbon {

extern std::int32_t G_OPENWITHDIALOGID; // 0 while the panel is closed

namespace openWithItem {
enum : std::int16_t {
    Applications = 4,
    Add = 5,
    Remove = 6,
    Open = 7,
    DefaultApplication = 9,
    EachDefault = 10,
    Chosen = 11,
    AddDefault = 13,
    Close = 14,
};
} // namespace openWithItem

XTError OpenWithWap(void* cbparam);

// With the main dialog current: items 9, 7 and 13 for the selection (0 none, 1 several,
// 2 one), while the panel is open.
void UpdateOpenWithPanel(std::int16_t selectionType);
// With the main dialog current: the selected pictures that are not missing and are normal
// disk files opened, each in its default application or all in the chosen one.
void HandleOpenWithOpenAction();

// With the panel current.
void HandleClickOnOpenWithRadio(std::int16_t item);
void HandleClickOnOpenWithRemoveButton();
void AddPostApplicationToList(const FSSpec& application);
void LoadOpenWithApplicationList();

// An application row of the list as it was last loaded: its file name and path (empty when it
// did not resolve); null for no such row. What the row's owner-drawn cell draws.
struct OpenWithRowApplication {
    LocalString name;
    QString path;
};
const OpenWithRowApplication* OpenWithRow(std::int32_t row);
// Keeps the close picture at the panel's right edge after the main dialog resized.
void RepositionOpenPanelControls();

// The application chosen in an open panel (its prompt the message, else string 41 of the
// strings list); userCanceledErr when cancelled.
OSErr NavPickApplication(
    FInfo* information, FSSpec* application, const QString& message = QString());
// "Preview.app" (0) or "iPhoto.app" (1) of the system's Applications folder.
OSErr GetStandardApplicationFileSpec(int which, FSSpec* application);

} // namespace carbon
