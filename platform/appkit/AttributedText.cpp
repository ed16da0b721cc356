/*
 * Builds a string and, beside it, runs that refer by index to a table of distinct attributes.
 * appendRun lengthens the last run when the index is unchanged, so neighbouring runs always
 * differ.
 */
#include "platform/appkit/AttributedText.h"

#include <QHashFunctions>

namespace appkit {

size_t qHash(const TextAttributes& attributes, size_t seed)
{
    return qHashMulti(seed, attributes.fontFamily, attributes.pointSize, attributes.bold,
        attributes.italic, attributes.foregroundColor.rgba(), attributes.centred);
}

AttributedText::AttributedText()
{
    // Claims entry 0 for the defaults, the index that append without attributes passes directly.
    indexOf(TextAttributes {});
}

void AttributedText::append(QStringView text)
{
    appendRun(text, 0);
}

void AttributedText::append(QStringView text, const TextAttributes& attributes)
{
    // Tested before indexOf, so that empty text adds no unused attributes to the table.
    if (!text.isEmpty())
        appendRun(text, indexOf(attributes));
}

void AttributedText::appendRun(QStringView text, int index)
{
    if (text.isEmpty())
        return;
    string_.append(text);
    if (!runs_.empty() && runs_.back().attributes == index)
        runs_.back().end = string_.size();
    else
        runs_.push_back({ string_.size(), index });
}

int AttributedText::indexOf(const TextAttributes& attributes)
{
    // Spares the hash lookup when successive appends share their attributes.
    if (!runs_.empty() && attributeTable_[size_t(runs_.back().attributes)] == attributes)
        return runs_.back().attributes;
    const auto found = attributeIndex_.constFind(attributes);
    if (found != attributeIndex_.constEnd())
        return found.value();
    const int index = int(attributeTable_.size());
    attributeTable_.push_back(attributes);
    attributeIndex_.insert(attributes, index);
    return index;
}

} // namespace appkit
