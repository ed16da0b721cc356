#pragma once

// Filling a picture record from what InDesign says of its graphic and link: the record's
// fields set back before a scan fills them, the colour space, profile, link location and the
// texts of the values.

#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

namespace indesign {

// Shown for a value that is not known.
inline const QString kNoValue = QStringLiteral("-");

// The fields a scan does not fill from InDesign, back to "none": "-" for their texts, the
// metadata texts the picture's file gives (comment, camera, kind, label) the version's text
// for not yet read.
void resetRecord(picinfo& record, const QString& unreadMetadataText = kNoValue);

// "B&W" for a black and white space, "Indexed" for an indexed one, else the name.
QString colorSpaceName(QString name);

// InDesign's texts in its own language, asked once per scan.
struct Translations {
    QString embedded;
    QString none;
    QString useDocumentDefault;
    QString rgb;
    QString cmyk;
    LinkTypeNames types;
};

// The profile shown: "Document RGB" or "Document CMYK" for a picture that uses the document's
// default or none, when its colour space is known to be RGB or CMYK; else the profile.
QString shownProfile(const QString& profile, const picinfo& record, const Translations& texts);

// Where a link's file is, with the volume and folder shown while the file is on disk.
struct LinkLocation {
    PicturePaths paths;
    QString volume;
    QString folder;
};
LinkLocation linkLocation(const QString& linkPath);

// Display texts of the values a document's graphics share, each made once: formatting
// numbers for the locale is slow next to everything else a record needs.
class ValueTexts {
public:
    const QString& resolution(float value); // "-" for 0
    const QString& reportedResolution(float value); // "0 dpi" for 0
    const QString& angle(float value); // "12.5°"
    const QString& scaling(float x, float y); // "100%", or "50% × 25%" for two scales
    const QString& fileSize(qint64 size); // "-" for 0

private:
    QHash<float, QString> resolutions_;
    QHash<float, QString> reportedResolutions_;
    QHash<float, QString> angles_;
    QHash<std::pair<float, float>, QString> scalings_;
    QHash<qint64, QString> fileSizes_;
};

// The resolution and its text; 0 and "-" without an answer. A reported 0 is "-" too unless the
// version shows it as the number it is.
void setResolution(float& value, QString& text, std::optional<double> answer,
    ValueTexts& valueTexts, bool showsZero = false);

} // namespace indesign
