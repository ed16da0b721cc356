/*
 * Turns a picture's metadata item into display strings, one lookup per value. The helpers each
 * handle one kind of value (text, number, date, list) and decide for themselves when to fall back
 * to the dash, so the main function is just a table of attributes and formats.
 */
#include "browser/tools/info/PictureMetadataTexts.h"

#include "browser/core/DateTexts.h"

#include <QStringList>

namespace {

const QString kNoValue = QStringLiteral("-");

// At most this many keywords are joined.
constexpr qsizetype kMaximumKeywords = 101;

// An attribute that is present but empty gives an empty text, not the dash.
QString text(const MDItemRef& item, const QString& attribute)
{
    const QVariant value = MDItemCopyAttribute(item, attribute);
    return value.isValid() ? value.toString() : kNoValue;
}

// The format must take exactly one double. Going through float shows in long coordinates:
// 122.419416 comes out of "%f" as 122.419418. A value that does not convert to a number gives the
// dash.
QString real(const MDItemRef& item, const QString& attribute, const char* format)
{
    const QVariant value = MDItemCopyAttribute(item, attribute);
    bool ok = false;
    const float number = float(value.toDouble(&ok));
    return value.isValid() && ok ? QString::asprintf(format, double(number)) : kNoValue;
}

QString date(const MDItemRef& item, const QString& attribute)
{
    const QDateTime date = MDItemCopyAttribute(item, attribute).toDateTime();
    if (!date.isValid())
        return kNoValue;
    // The formatter's own "?" is replaced, so the section has one mark for no value.
    const QString shown = ModificationDateTexts().text(date);
    return shown == QLatin1String("?") ? kNoValue : shown;
}

QStringList list(const MDItemRef& item, const QString& attribute)
{
    const QVariant value = MDItemCopyAttribute(item, attribute);
    return value.isValid() ? value.toStringList() : QStringList();
}

QString keywords(const MDItemRef& item)
{
    const QStringList all = list(item, kMDItemKeywords);
    // first() must not be asked for more than there is: 3 keywords give 3, 150 give 101.
    return all.isEmpty() ? kNoValue : all.first(std::min(all.size(), kMaximumKeywords)).join(u", ");
}

QString whereFrom(const MDItemRef& item)
{
    const QStringList all = list(item, kMDItemWhereFroms);
    return all.isEmpty() ? kNoValue : all.first();
}

} // namespace

PictureMetadataTexts PictureMetadataTextsFromItem(const MDItemRef& item, bool missing)
{
    PictureMetadataTexts texts;
    texts.created = date(item, kMDItemContentCreationDate);
    // A new field has to join this list as well as the lookups below, or a missing picture would
    // show it empty instead of as a dash.
    if (missing) {
        for (QString* value : { &texts.camera, &texts.fNumber, &texts.focalLength, &texts.aperture,
                 &texts.copyright, &texts.software, &texts.title, &texts.headline,
                 &texts.description, &texts.instructions, &texts.city, &texts.state, &texts.country,
                 &texts.latitude, &texts.longitude, &texts.keywords, &texts.whereFrom })
            *value = kNoValue;
        return texts;
    }
    texts.camera = text(item, kMDItemAcquisitionMake);
    // "%.4g" keeps four significant digits without trailing zeros: 2.8 stays "2.8", 5.65685
    // becomes "5.657".
    texts.fNumber = real(item, kMDItemFNumber, "%.4g");
    texts.focalLength = real(item, kMDItemFocalLength, "%.2fmm");
    texts.aperture = real(item, kMDItemAperture, "%.4g");
    texts.copyright = text(item, kMDItemCopyright);
    texts.software = text(item, kMDItemCreator);
    texts.title = text(item, kMDItemTitle);
    texts.headline = text(item, kMDItemHeadline);
    texts.description = text(item, kMDItemDescription);
    texts.instructions = text(item, kMDItemInstructions);
    texts.city = text(item, kMDItemCity);
    texts.state = text(item, kMDItemStateOrProvince);
    texts.country = text(item, kMDItemCountry);
    texts.latitude = real(item, kMDItemLatitude, "%f");
    texts.longitude = real(item, kMDItemLongitude, "%f");
    texts.keywords = keywords(item);
    texts.whereFrom = whereFrom(item);
    return texts;
}
