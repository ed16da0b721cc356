#pragma once

// The information panel (dialog 25301, the page of the main dialog's tab 28): everything known
// about the one selected picture, its folder chain, reveal and show in the document, the print
// status of the selection, the dimensions unit, the EPS fonts and colours, and whether its
// name field may rename the file.

#include "platform/xtkit/xtcarbon.h"

#include <QDBusConnection>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace carbon::v5 {

extern std::int32_t G_LEFTPLACARDDIALOGID; // 0 until the host made the panel
extern XTWindowRef G_LEFTPLACARDWINDOWPTR;

struct picinfo;

// What a version's panel does otherwise: its buttons' help texts (renaming, path, reveal,
// show) and the fonts its embedded-fonts pop-up lists for a picture.
struct InfoPanelForm {
    const char* tips[4];
    QStringList (*embeddedFonts)(const picinfo& picture);
};

XTError LeftPlacardWap(void* cbparam);
// The panel's procedure in a version's form.
XTError LeftPlacardWapWith(void* cbparam, const InfoPanelForm& form);

// Fills the panel for the main dialog's selection.
void DisplaySelectedRowInLeftPlacard();
// The preview of the selection (0 none, 1 several, 2 one: the first selected row's box)
// drawn into an image of the rectangle's size: the host's preview fitted and centred.
QImage DrawPictPreview(const xtrect& rect, std::int16_t selectionType, boxid32 box);
void ForceRedrawOfLeftPanelPreview();

void HandleClickOnRevealInFoldertButton();
void HandleClickOnShowInDocumentButton();
// Row 0 prints every selected picture, row 1 suppresses their printout.
void HandlePrintStatusPopUpSelection(std::int32_t row);

// The bus the file manager is asked on for reveals (the session bus unless told).
void SetInfoPanelFileManagerBus(const QDBusConnection& bus);

// The name the panel shows for its one picture; empty with none or several.
QString InfoPanelPictureName();

} // namespace carbon::v5
