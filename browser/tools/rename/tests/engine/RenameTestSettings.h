#pragma once

// Settings the rename tests start from: a profile's defaults with nothing stored, a document
// named Brochure.indd in layout "Layout 1", and JPEG files (".jpg", ".jpeg") whose standard
// extension is "jpeg"; other files have a type without an extension.

#include "browser/tools/rename/NewNameComposition.h"
#include "browser/tools/rename/RenamePreviewChecks.h"
#include "browser/tools/rename/RenameRules.h"

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(RenameStatus status, std::ostream* os)
{
    *os << "status " << int(status);
}

inline void PrintTo(const RenameRow& row, std::ostream* os)
{
    *os << "{ " << row.picture << ", ";
    PrintTo(row.status, os);
    *os << ", ";
    PrintTo(row.newName, os);
    *os << " }";
}

inline RenameRules DefaultRenameRules(const RenameProfile& profile = kApplicationRenameProfile)
{
    return RenameRulesFromPreferences([](const QString&) { return QVariant(); }, profile);
}

inline NewNameSettings TestRenameSettings(const RenameProfile& profile = kApplicationRenameProfile)
{
    NewNameSettings settings;
    settings.rules = DefaultRenameRules(profile);
    settings.profile = &profile;
    settings.documentName = QStringLiteral("Brochure.indd");
    settings.layoutName = QStringLiteral("Layout 1");
    settings.standardExtension = [](const QString& path) {
        return path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg"))
            ? QStringLiteral("jpeg")
            : QString();
    };
    return settings;
}

// A picture whose file is reached, on a page.
inline RenamePicture ReachedPicture(const QString& path, qint64 page = 1)
{
    RenamePicture picture;
    picture.posixPath = path;
    picture.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    picture.hasDiskFile = 1;
    picture.pageNumber = page;
    picture.pageText = QString::number(page);
    return picture;
}
