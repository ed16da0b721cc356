#pragma once

// Readable values in GoogleTest's failure messages.

#include <QString>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
