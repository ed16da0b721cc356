/*
 * Parses the text as a URL, finds the default handler of its scheme and launches it with the
 * encoded address.
 */
#include "platform/launchservices/OpenURL.h"

#include "platform/launchservices/DesktopEntries.h"

#include <QUrl>

namespace launchservices {

bool openURL(const QString& url, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QUrl parsed(url, QUrl::TolerantMode);
    // A text without a scheme, such as "example.org/page", is relative and refused, as there would
    // be no handler to look up.
    if (!parsed.isValid() || parsed.isRelative())
        return fail(QStringLiteral("\"%1\" is no absolute URL").arg(url));
    const QByteArray scheme = parsed.scheme().toUtf8();
    const desktop::AppInfoPtr handler(g_app_info_get_default_for_uri_scheme(scheme.constData()));
    if (!handler)
        return fail(QStringLiteral("no application opens %1 addresses").arg(parsed.scheme()));
    return desktop::launchWithURIs(handler.get(), { parsed.toString(QUrl::FullyEncoded) }, error);
}

} // namespace launchservices
