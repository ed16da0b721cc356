#include "platform/appleevents/AEUtf8Text.h"

#include <QStringDecoder>

namespace ae::wire {

QString fromValidUtf8(QByteArrayView utf8)
{
    // QString::fromUtf8, the quicker, drops a byte-order mark at the start.
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
}

} // namespace ae::wire

QString AEUtf8Text::toString() const
{
    return ae::wire::fromValidUtf8(bytes());
}
