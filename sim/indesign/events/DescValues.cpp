/*
 * Converts between plain values and Apple event descriptors and compares descriptors by what they
 * mean. Numbers go out in the narrowest integer type that fits, and comparisons undo that by
 * looking at the value and not at the type. File parameters are reduced to a POSIX path whichever
 * form they arrive in.
 */
#include "sim/indesign/events/DescValues.h"

#include "platform/filemanager/HFSPath.h"

#include <limits>

namespace sim::indesign {

namespace {

bool isInteger(const AEDesc& desc)
{
    return desc.type() == typeSInt32 || desc.type() == typeSInt64;
}

bool isNumber(const AEDesc& desc)
{
    return isInteger(desc) || desc.type() == typeIEEE64BitFloatingPoint;
}

} // namespace

AEDesc integerDesc(qint64 value)
{
    if (value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max())
        return AEDesc::int32(std::int32_t(value));
    return AEDesc::int64(value);
}

AEDesc collapse(AEDescList values)
{
    // An empty list stays a list, so "nothing found" remains distinct from a single value.
    if (values.size() == 1)
        return std::move(values.front());
    return AEDesc::list(std::move(values));
}

bool sameValue(const AEDesc& a, const AEDesc& b)
{
    // Integers are compared as integers first: as doubles, 9007199254740992 and 9007199254740993
    // would be equal.
    if (isInteger(a) && isInteger(b))
        return a.toInt64() == b.toInt64();
    // Reached when at least one side is a real, so 2 and 2.0 are equal.
    if (isNumber(a) && isNumber(b))
        return a.toReal() == b.toReal();
    return a == b;
}

bool containsValue(const AEDesc& container, const AEDesc& value)
{
    if (container.isList()) {
        for (const AEDesc& item : container.items()) {
            if (sameValue(item, value))
                return true;
        }
        return false;
    }
    if (container.type() == typeUTF8Text && value.type() == typeUTF8Text)
        return container.toText()->contains(*value.toText());
    return false;
}

std::optional<QString> filePathOf(const AEDesc& desc)
{
    if (auto path = desc.toFilePath())
        return path;
    if (desc.type() != typeUTF8Text)
        return std::nullopt;
    const QString text = *desc.toText();
    if (text.startsWith(u'/'))
        return text;
    return POSIXPathFromHFSPath(text);
}

QString codeText(FourCharCode code)
{
    return u'\'' + QString::fromStdString(FourCCToString(code)) + u'\'';
}

} // namespace sim::indesign
