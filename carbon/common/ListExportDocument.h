#pragma once

// The exported picture list as attributed text: a centred heading with the layout's name and
// the date, the titles of the columns, then a block per display row with its cells, every
// title and cell followed by a tab and every line by three carriage returns.

#include "platform/appkit/AttributedText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <vector>

namespace carbon {

struct ListExportTable {
    QString layoutName;
    QString date;
    QString headingFontFamily; // the system font
    std::vector<QString> titles;
    std::vector<std::vector<QString>> rows; // a text per title
};

inline constexpr QStringView kExportCellFontFamily = u"Lucida Grande";

appkit::AttributedText ListExportDocument(const ListExportTable& table);

// Long date and short time of the locale; "Unknown" for a date that is none.
QString GetFormattedDateString(const QDateTime& date, const QLocale& locale = QLocale());

} // namespace carbon
