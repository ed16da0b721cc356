/*
 * Turns a descriptor into one line of English-like text. describe is the entry: it chooses by
 * shape first, then by type, and calls itself for items, fields, operands and containers. Object
 * specifiers, comparisons and logical terms have their own wording, and each falls back to its
 * quoted type code and a plain list of fields when a needed part can't be read. A malformed
 * descriptor thus still shows what it holds.
 */
#include "platform/appleevents/AEDescription.h"

#include "platform/appleevents/ObjectSpecifier.h"

#include <QLocale>

namespace ae {

namespace {

std::string quoted(FourCharCode code)
{
    return "'" + FourCCToString(code) + "'";
}

std::string quoted(const QString& text)
{
    std::string out = "\"";
    // Working byte by byte can't split a character: in UTF-8 the bytes of a non-ASCII character
    // are all above the range of the quote and the backslash.
    for (char c : text.toStdString()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string real(double value)
{
    std::string text = QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
    // Keeps a real apart from an integer: 2.0 prints as "2" and gets ".0" added. An exponent
    // already marks a real, and the "n" catches "inf" and "nan", which must stay bare.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper().toStdString();
}

// Follows the containers outwards, so a property of an element of "it" counts as well. Key data is
// not searched.
bool refersToExamined(const AEDesc& desc)
{
    if (desc.type() == typeObjectBeingExamined)
        return true;
    const AEDesc* container
        = desc.type() == typeObjectSpecifier ? desc.field(keyAEContainer) : nullptr;
    return container && refersToExamined(*container);
}

std::string comparisonName(FourCharCode op)
{
    const struct {
        FourCharCode op;
        const char* name;
    } names[] = {
        { kAEEquals, "=" },
        { kAEContains, "contains" },
        { kAEGreaterThan, ">" },
        { kAEGreaterThanEquals, ">=" },
        { kAELessThan, "<" },
        { kAELessThanEquals, "<=" },
        { kAEBeginsWith, "begins with" },
        { kAEEndsWith, "ends with" },
    };
    for (const auto& entry : names) {
        if (entry.op == op)
            return entry.name;
    }
    // An operator missing from the table shows as its code, so nothing is lost.
    return quoted(op);
}

std::string describeFields(const AEDesc& desc)
{
    std::string out = "{";
    for (const AEKeyDesc& field : desc.fields()) {
        // A size above 1 means something follows the opening brace, so a comma is due.
        if (out.size() > 1)
            out += ", ";
        out += quoted(field.key) + ":" + describe(field.desc);
    }
    return out + "}";
}

std::string describeComparison(const AEDesc& desc)
{
    const AEDesc* op = desc.field(keyAECompOperator);
    const AEDesc* object1 = desc.field(keyAEObject1);
    const AEDesc* object2 = desc.field(keyAEObject2);
    if (!op || !op->toFourCC() || !object1 || !object2)
        return quoted(desc.type()) + " " + describeFields(desc);
    // "Contains" with the examined object on the right reads better turned round: the list {1, 2}
    // containing the property 'ID  ' of "it" becomes "'ID  ' is in {1, 2}". When both sides or
    // neither refer to "it", the order stays.
    if (*op->toFourCC() == kAEContains && refersToExamined(*object2) && !refersToExamined(*object1))
        return describe(*object2) + " is in " + describe(*object1);
    return describe(*object1) + " " + comparisonName(*op->toFourCC()) + " " + describe(*object2);
}

std::string describeLogical(const AEDesc& desc)
{
    const AEDesc* op = desc.field(keyAELogicalOperator);
    const AEDesc* terms = desc.field(keyAELogicalTerms);
    if (!op || !op->toFourCC() || !terms)
        return quoted(desc.type()) + " " + describeFields(desc);
    const FourCharCode code = *op->toFourCC();
    // Negation shows its first term only, and "not ()" when there is none.
    if (code == kAENOT)
        return "not (" + (terms->items().empty() ? "" : describe(terms->items().front())) + ")";
    const std::string joint = code == kAEAND ? " and "
        : code == kAEOR                      ? " or "
                                             : " " + quoted(code) + " ";
    // Brackets round each term keep nested tests unambiguous: two terms give "(a) and (b)", one
    // gives "(a)", and none gives an empty string.
    std::string out;
    for (const AEDesc& term : terms->items())
        out += (out.empty() ? "(" : joint + "(") + describe(term) + ")";
    return out;
}

std::string describeSpecifier(const AEDesc& desc)
{
    const auto spec = readObjectSpecifier(desc);
    if (!spec)
        return quoted(desc.type()) + " " + describeFields(desc);
    const std::string cls = quoted(spec->wantClass);
    const AEDesc& key = spec->keyData;
    std::string element;
    // Held apart from the element so that it can follow the container: "every 'docu' of … whose
    // …".
    std::string test;
    switch (spec->keyForm) {
    case formPropertyID: {
        const std::string name = key.toFourCC() ? quoted(*key.toFourCC()) : describe(key);
        // Inside a test a property of "it" reads as the bare property: "whose 'ID  ' = 7".
        if (spec->container.type() == typeObjectBeingExamined)
            return name;
        element = "property " + name;
        break;
    }
    case formAbsolutePosition:
        // The type is tested as well because toFourCC also answers for enumerations and type
        // codes. An ordinary index such as 3 takes the last branch and reads "'docu' 3".
        if (key.type() == typeAbsoluteOrdinal && key.toFourCC() == kAEAll)
            element = "every " + cls;
        else if (key.type() == typeAbsoluteOrdinal && key.toFourCC() == kAEFirst)
            element = "first " + cls;
        else if (key.type() == typeAbsoluteOrdinal && key.toFourCC() == kAELast)
            element = "last " + cls;
        else
            element = cls + " " + describe(key);
        break;
    case formName:
        element = cls + " " + describe(key);
        break;
    case formUniqueID:
        element = cls + " id " + describe(key);
        break;
    case formTest:
        element = "every " + cls;
        test = " whose " + describe(key);
        break;
    default:
        element = cls + " " + quoted(spec->keyForm) + " " + describe(key);
        break;
    }
    if (spec->container.type() == typeObjectBeingExamined)
        return element + " of it" + test;
    // A null container ends the chain. Otherwise the recursion adds the containers from the
    // innermost outwards, each after its own "of".
    if (!spec->container.isNull())
        element += " of " + describe(spec->container);
    return element + test;
}

} // namespace

std::string describe(const AEDesc& desc)
{
    const DescType type = desc.type();
    if (desc.isRecord()) {
        if (type == typeObjectSpecifier)
            return describeSpecifier(desc);
        if (type == typeCompDescriptor)
            return describeComparison(desc);
        if (type == typeLogicalDescriptor)
            return describeLogical(desc);
        // Record-shaped data of another type is prefixed with its code, so it can't be mistaken
        // for a plain record.
        return (type == typeAERecord ? "" : "«" + quoted(type) + "» ") + describeFields(desc);
    }
    if (desc.isList()) {
        std::string out = "{";
        for (const AEDesc& item : desc.items())
            out += (out.size() > 1 ? ", " : "") + describe(item);
        return out + "}";
    }
    const AEDesc::Value& value = desc.value();
    if (type == typeNull)
        return "null";
    if (type == typeObjectBeingExamined)
        return "it";
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    // Must come before the int64 branch, as a date has that shape and would print as bare seconds.
    // A count of 86400 shows as date "1904-01-02T00:00:00Z".
    if (type == typeLongDateTime && desc.toDate())
        return "date \"" + desc.toDate()->toString(Qt::ISODate).toStdString() + "\"";
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* number = std::get_if<double>(&value))
        return real(*number);
    if (const auto* code = std::get_if<FourCharCode>(&value))
        return quoted(*code);
    const auto* kept = std::get_if<AEUtf8Text>(&value);
    // Text may be held in either of two forms; both are brought to one quoted string, so the
    // output does not reveal which it was.
    if (const auto* text = std::get_if<QString>(&value); text || kept) {
        const std::string shown = quoted(text ? *text : kept->toString());
        if (type == typeFileURL)
            return "file " + shown;
        if (type == typeAlias)
            return "alias " + shown;
        return shown;
    }
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return "«data " + quoted(type) + " " + hex(*bytes) + "»";
    // Reached by a type other than null that carries no data, which leaves only the code to show.
    return "«" + quoted(type) + "»";
}

} // namespace ae
