#pragma once

// The picture chooser of the locate and replace actions: an open panel that shows folders and
// pictures (and files it cannot read), with the relink options as check boxes under its file
// browser and a switch that shows every file.

#include "platform/appkit/AlertService.h"
#include "scriptapp/engine/picinfo.h"

#include <QString>

#include <vector>

namespace scriptapp {

enum PictureChooserMode : SInt16 {
    kLocatePicture = 0,
    kReplacePicture = 1,
};

// The panel asked for the record in that mode, over the check boxes (filled from the
// options; the panel leaves the user's choice in them).
appkit::PanelRequest PictureChooserRequest(
    SInt16 mode, const picinfo& record, std::vector<appkit::PanelCheckBox>& boxes);

// Shows the chooser. noErr with the chosen file, the boxes stored into the options
// (g_replaceall, and in mode 1 g_retainattributes); userCanceledErr when the user cancels.
OSErr NavGetPicture(SInt16 mode, const picinfo& record, QString& chosen);

} // namespace scriptapp
