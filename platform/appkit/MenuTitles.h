#pragma once

// Qt reads "&" in the text of a menu item, an action, a button or a tab as the mark of a
// keyboard mnemonic, where the platform's titles are taken as they stand. Every title made from
// outside text (file, folder, font, colour and application names) goes through this, so
// "Logos & Icons" is shown as it is and gives no shortcut.

#include <QString>

namespace appkit {

inline QString literalTitle(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace appkit
