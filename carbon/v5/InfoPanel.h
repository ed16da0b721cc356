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
#include <optional>

namespace carbon::v5 {

extern std::int32_t G_LEFTPLACARDDIALOGID; // 0 until the host made the panel
extern XTWindowRef G_LEFTPLACARDWINDOWPTR;

struct picinfo;

// What a version's panel does otherwise: its buttons' help texts (renaming, path, reveal,
// show), the fonts its embedded-fonts pop-up lists for a picture, and the path pop-up's rows
// with the part of the path a chosen row stands for (null: the volume first, indented).
struct InfoPanelForm {
    const char* tips[4];
    QStringList (*embeddedFonts)(const picinfo& picture);
    QStringList (*pathRows)(const QString& path) = nullptr;
    std::optional<QString> (*pathOfRow)(const QString& path, std::int32_t row) = nullptr;
};

// Version 5's form, for a version that changes only part of it.
const InfoPanelForm& Version5InfoPanelForm();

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

// The host's EPS fonts (kind 1) or custom colours (kind 2) of the box's picture.
QStringList EPSNamesOfBox(boxid32 box, int kind);

// The name the panel shows for its one picture; empty with none or several.
QString InfoPanelPictureName();

} // namespace carbon::v5
