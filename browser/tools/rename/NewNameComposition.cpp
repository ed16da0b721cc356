/*
 * Composes new file names by joining the text of each rule component in order. ComposedNewName
 * does it for a real picture with the serials it is given, ComposedExampleTemplate with sample
 * values and the starting serials. Both fill one record and hand it, component by component, to
 * NewNameComponentString, which picks the text by the profile's item for the component's code.
 * Nothing here keeps state or advances a serial: that is left to the caller, who can begin from
 * SerialStarts.
 */
#include "browser/tools/rename/NewNameComposition.h"

namespace {

qsizetype extensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the start belongs to the name, so .hidden has no extension, while a.b.jpg splits
    // before jpg.
    return dot > 0 ? dot : -1;
}

QString padded(const QString& text, const RenameRules& rules)
{
    return rules.leadingZeros ? StringAddingLeadingZeros(text, rules.leadingZerosDigits) : text;
}

} // namespace

QString SerialNumberWithFormat(qint64 serial, qint64 format)
{
    if (format == 0)
        return QString::number(serial);
    if (format != 1 && format != 2)
        return {};
    const char first = format == 1 ? 'A' : 'a';
    QString text;
    // Letters run A to Z, then AA, with no zero digit, hence the n - 1: for 28, 27 % 26 = 1 gives
    // B, then n = 27 / 26 = 1 gives A in front, so AB. A serial of 0 or less gives empty text.
    for (qint64 n = serial; n > 0; n = (n - 1) / 26)
        text.prepend(QLatin1Char(char(first + (n - 1) % 26)));
    return text;
}

QString StringAddingLeadingZeros(const QString& text, qint64 width)
{
    // Text is never cut, and this test also keeps the count of zeros below positive: 7 at width 3
    // becomes 007.
    if (width <= text.size())
        return text;
    return QString(qsizetype(width) - text.size(), QLatin1Char('0')) + text;
}

QString NameWithoutExtension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString NameExtension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString NewNameComponentString(const NewNameComponentRec& rec, const NewNameSettings& settings)
{
    const RenameRules& rules = settings.rules;
    if (rec.componentIndex < 0 || rec.componentIndex >= kNewNameComponentCount)
        return {};
    const NewNameComponent& component = rules.components[std::size_t(rec.componentIndex)];
    const bool example = rec.example;
    switch (settings.profile->componentItem(component.code)) {
    case NewNameItem::None:
        return {};
    case NewNameItem::DocumentName:
        return rules.removeDocumentExtension ? NameWithoutExtension(settings.documentName)
                                             : settings.documentName;
    case NewNameItem::LayoutName:
        return settings.layoutName;
    case NewNameItem::OldNameWithoutExtension:
        return example ? QStringLiteral("OldName") : NameWithoutExtension(rec.oldName);
    case NewNameItem::OldExtension:
        return example ? QStringLiteral(".jpg") : QLatin1Char('.') + NameExtension(rec.oldName);
    case NewNameItem::OldName:
        return example ? QStringLiteral("OldName.jpg") : rec.oldName;
    case NewNameItem::StandardExtension:
        if (example)
            return QStringLiteral(".jpeg");
        return QLatin1Char('.')
            + (settings.standardExtension ? settings.standardExtension(rec.path) : QString());
    case NewNameItem::PageSequence: {
        const qint64 page = example ? 1 : rec.pageNumber;
        // A picture on a master page comes with page 0 from ComposedNewName and shows its page
        // text, without padding.
        return page >= 1 ? padded(QString::number(page), rules) : rec.pageText;
    }
    case NewNameItem::SectionPageNumber:
        return example ? QStringLiteral("1") : rec.pageText;
    case NewNameItem::SerialNumber: {
        // A serial with no letters stays empty rather than becoming a row of zeros.
        const QString serial = SerialNumberWithFormat(rec.serial, rules.serialFormat);
        return serial.isEmpty() ? serial : padded(serial, rules);
    }
    case NewNameItem::CustomText:
        return component.customText;
    }
    return {};
}

QString ComposedNewName(
    const RenamePicture& picture, const RenameSerials& serials, const NewNameSettings& settings)
{
    // The component index and the serial start at 0 here and are set for each component in the
    // loop.
    NewNameComponentRec rec { picture.name, picture.posixPath, false, 0, 0,
        picture.onMasterPage ? 0 : picture.pageNumber, picture.pageText };
    QString name;
    for (int i = 0; i < kNewNameComponentCount; ++i) {
        rec.componentIndex = i;
        rec.serial = serials[std::size_t(i)];
        name += NewNameComponentString(rec, settings);
    }
    return name;
}

QString ComposedExampleTemplate(const NewNameSettings& settings)
{
    NewNameComponentRec rec;
    rec.example = true;
    rec.pageNumber = 1;
    QString name;
    for (int i = 0; i < kNewNameComponentCount; ++i) {
        rec.componentIndex = i;
        // Each component counts from its own start, so the example shows the first serial.
        rec.serial = settings.rules.components[std::size_t(i)].serialStart;
        name += NewNameComponentString(rec, settings);
    }
    return name;
}

RenameSerials SerialStarts(const RenameRules& rules)
{
    RenameSerials serials;
    for (std::size_t i = 0; i < serials.size(); ++i)
        serials[i] = rules.components[i].serialStart;
    return serials;
}
