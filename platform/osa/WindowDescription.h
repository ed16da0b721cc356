#pragma once

// Window descriptions: the windows of the script side as data, a JSON file per window in the
// application bundle's resources, standing in for the nib (format in
// docs/window-descriptions.md). A description is read whole and checked: unknown keys, kinds
// or values, and two views of one name in one container, are refused with a message that
// says where.

#include "platform/osa/Views.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace osa {

// Null, with the error, when the text is no window description.
std::unique_ptr<Window> ReadWindowDescription(const QByteArray& json, QString& error);
// The same from a file; an unreadable or oversized file is an error too.
std::unique_ptr<Window> LoadWindowDescription(const QString& path, QString& error);

} // namespace osa
