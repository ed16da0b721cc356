/*
 * Prints a QString as UTF-8 in double quotes.
 */
#include "tests/support/Printers.h"

// Must stay in QString's namespace, where GoogleTest's argument-dependent lookup finds it.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
