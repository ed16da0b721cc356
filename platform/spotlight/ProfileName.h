#pragma once

// The name of an ICC colour profile as applications show it: its description tag.

#include <QByteArray>
#include <QString>

namespace spotlight {

// Empty when the data is no readable profile or has no description.
QString ICCProfileName(const QByteArray& profile);

} // namespace spotlight
