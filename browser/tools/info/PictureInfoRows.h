#pragma once

// The rows of the picture information table: four sections that open and close (general,
// default application, EPS fonts and colours, image metadata), their titles, the spacers
// between them and each value row's text, a tab, the label, a tab and the value. Built from
// the record for one selected picture, without values for none or several.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/tools/info/PictureMetadataTexts.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

enum class InfoRowType : qint64 {
    Title = 0,
    Status = 1,
    Value = 3,
    Spacer = 4,
    Dimensions = 5, // carries the units pull-down
    Print = 6, // carries the print pull-down
    PostScriptFonts = 7, // 7 to 9 carry pull-downs listing the names
    EmbeddedFonts = 8,
    CustomColors = 9,
};

enum class InfoSection : qint64 { General = 0, DefaultApp = 1, EPS = 2, Metadata = 3 };
inline constexpr std::array<InfoSection, 4> kInfoSections { InfoSection::General,
    InfoSection::DefaultApp, InfoSection::EPS, InfoSection::Metadata };

// "GENERAL", "DEFAULT APP", "EPS FONTS & COLORS", "IMAGE METADATA".
QString InfoSectionTitle(InfoSection section);
// The preference that keeps the section open: "leftPanelShowGeneralInfo" …
QString InfoSectionPreferenceKey(InfoSection section);

// Which sections are open, by InfoSection.
using InfoSectionsOpen = std::array<bool, 4>;
InfoSectionsOpen CurrentInfoSectionsOpen(); // from the preferences

// The names an EPS row lists (epsFonts, epsSubsetFonts, epsCustomColors) while its list was
// read; null for any other row or a list not read.
const QStringList* EPSListOf(InfoRowType type, const picinfo& record);

struct PictureInfoRow {
    InfoRowType type = InfoRowType::Value;
    QString text; // the title, or "\t<label>: \t<value>"; empty for a spacer
    InfoSection section = InfoSection::General; // the section a title row opens and closes
    bool titleIsOpen = false;
    qint64 status = 0; // the status row's picture status
    bool listRead = false; // an EPS row's list was read (it lists the names)

    bool operator==(const PictureInfoRow&) const = default;
};

// The rows for one picture; dimensions is the dimensions line's value.
std::vector<PictureInfoRow> BuildPictureInfoList(const picinfo& record,
    const InfoSectionsOpen& open, const QString& dimensions, const PictureMetadataTexts& metadata);

// The same rows, sections and titles with every value empty, the status row's status 0 and
// no EPS list read.
std::vector<PictureInfoRow> BuildNoneAndMultipleSelectionList(const InfoSectionsOpen& open);

// How a row's text is drawn: the label part in the 10-point system font and the rest in
// the bold 11-point one, all gray but the value dark gray, or the status row's value
// coloured by its status; titles wholly bold 11-point gray. Every row with a text has a
// paragraph spacing of 12 and a minimum line height of 15; value rows replace the tab stops
// by one right-aligned stop at 63 points, so the labels end flush there.
struct InfoTextRun {
    qsizetype start;
    qsizetype length;
    double pointSize;
    bool bold;
    QColor color;

    bool operator==(const InfoTextRun&) const = default;
};

struct InfoRowStyle {
    std::vector<InfoTextRun> runs; // empty for a spacer
    double paragraphSpacing = 12;
    double minimumLineHeight = 15;
    std::optional<double> rightTabStop; // points

    bool operator==(const InfoRowStyle&) const = default;
};

// The status colours: OK and no disk file green, missing red, every other status brown.
QColor InfoStatusColor(qint64 status, const PictureStatusProfile& profile);

InfoRowStyle InfoRowStyleFor(const PictureInfoRow& row, const PictureStatusProfile& profile);
