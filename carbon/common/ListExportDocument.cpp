/*
 * Builds the exported picture list as one run of styled text: heading, titles, then the rows, each
 * appended with the attributes it is to keep.
 */
#include "carbon/common/ListExportDocument.h"

namespace carbon {

appkit::AttributedText ListExportDocument(const ListExportTable& table)
{
    appkit::TextAttributes heading;
    heading.fontFamily = table.headingFontFamily;
    heading.pointSize = 14;
    heading.bold = true;
    heading.centred = true;
    appkit::TextAttributes title = heading;
    title.pointSize = 11;
    title.centred = false;
    appkit::TextAttributes cell;
    cell.fontFamily = kExportCellFontFamily.toString();
    cell.pointSize = 11;

    appkit::AttributedText text;
    // The two-argument arg fills both places in one pass, so a layout name that itself contains %2
    // stays as typed.
    text.append(QStringLiteral("Picture List for Layout: %1\r\rDate: %2\r\r\r")
                    .arg(table.layoutName, table.date),
        heading);
    const auto line
        = [&text](const std::vector<QString>& texts, const appkit::TextAttributes& attributes) {
              for (const QString& one : texts)
                  text.append(one + u'\t', attributes);
              text.append(u"\r\r\r", attributes);
          };
    line(table.titles, title);
    for (const std::vector<QString>& row : table.rows)
        line(row, cell);
    return text;
}

QString GetFormattedDateString(const QDateTime& date, const QLocale& locale)
{
    // Tested first, because the locale turns an invalid date and time into empty strings and the
    // result would be a lone space.
    if (!date.isValid())
        return QStringLiteral("Unknown");
    return locale.toString(date.date(), QLocale::LongFormat) + u' '
        + locale.toString(date.time(), QLocale::ShortFormat);
}

} // namespace carbon
