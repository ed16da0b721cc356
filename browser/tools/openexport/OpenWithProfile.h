#pragma once

// What differs between the deliverables' open-with panels, kept as data for each of them.
//
// The version 7 application has the current form; the XTensions and the version 6
// application keep an older one. In the older form:
// - choosing a row of the mode switch only shows it; a separate radio step clears the list's
//   selected entry when the mode is each picture's default application, and a click that
//   changes the row flips the stored mode; the switch enables and disables no control;
// - a selected table row marks its entry and switches to list mode without updating the
//   panel; removal takes one row, and the row then under the selection becomes the marked
//   entry; the list has no context menu;
// - the panel update enables adding the default application whatever the mode, enables
//   removal exactly when a row is selected, and leaves the open button enabled for an empty
//   list or no row (the open itself then says "No application.");
// - loading ends with every table row deselected while the entry stays marked (the version 6
//   application keeps the marked entry's row selected);
// - the application names are drawn in the regular, not the bold, font (the version 6
//   application draws them white on a selected row and black on the others).

#include <QtGlobal>

#include <span>

enum class OpenWithForm {
    Current, // the version 7 application
    Older, // the XTensions and the version 6 application
};

struct OpenWithProfile {
    OpenWithForm form;
    // The index the panels group shows the tool's panel by.
    qint64 toolPanelIndex;
    // The bundle identifiers the list is seeded with on its first load, in this order; each
    // only when an application with it is installed.
    std::span<const char* const> seedBundleIdentifiers;
    // The older form: loading leaves the marked entry's row selected.
    bool keepsMarkedRowSelected;
    // Names white on a selected row and black on the others, whatever the table's colours.
    bool blackAndWhiteNames;
};

// The version 7 deliverables propose Photos; the version 6 ones iPhoto in its place.
inline constexpr const char* kSeedsWithPhotos[]
    = { "com.apple.Preview", "com.apple.Photos", "com.adobe.Photoshop" };
inline constexpr const char* kSeedsWithIPhoto[]
    = { "com.apple.Preview", "com.apple.iPhoto", "com.adobe.Photoshop" };

inline constexpr OpenWithProfile kApplicationOpenWithProfile { OpenWithForm::Current, 1,
    kSeedsWithPhotos, true, false };
inline constexpr OpenWithProfile kXTensionOpenWithProfile { OpenWithForm::Older, 0,
    kSeedsWithPhotos, false, false };
// The version 6 application's.
inline constexpr OpenWithProfile kOlderApplicationOpenWithProfile { OpenWithForm::Older, 0,
    kSeedsWithIPhoto, true, true };
