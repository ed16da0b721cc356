#pragma once

// Structure checks run on property list bytes before they reach the parser: the parser
// recurses and copies shared objects, so a file nested too deeply, a binary object graph with
// a cycle or one that expands to a huge tree would exhaust the stack or the memory.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace cfprefs {

struct PropertyListShapeLimits {
    int maxDepth; // containers inside containers, the root container counting as 1
    qint64 maxNodes; // values of the tree once shared binary objects are expanded
    // What the expanded tree holds: its texts (as UTF-8) and data, 8 bytes for each number,
    // date and reference, and kBytesPerValue for each value.
    qint64 maxExpandedBytes;
};

inline constexpr qint64 kBytesPerValue = 64;

// An XML property list: elements balanced and properly closed, one root "plist" element,
// containers nested at most maxDepth deep. Returns the problem found, or nothing.
std::optional<QString> checkXMLPropertyListShape(
    QByteArrayView data, const PropertyListShapeLimits& limits);

// A binary property list ("bplist00"): trailer, offset table and every object reference in
// bounds, no cycle, nesting, expanded values and bytes within the limits. Returns the problem
// found, or nothing. (An XML list shares nothing: its file size bounds its bytes.)
std::optional<QString> checkBinaryPropertyListShape(
    QByteArrayView data, const PropertyListShapeLimits& limits);

} // namespace cfprefs
