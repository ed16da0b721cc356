#pragma once

// Opening a web address or a mail link in the user's application for its scheme, as the
// shared workspace opens a URL: GIO launches the default handler of the scheme
// (x-scheme-handler/<scheme> in the mimeapps.list files) with the address as its argument;
// no shell is involved.

#include <QString>

namespace launchservices {

// False, with the reason, for a text that is no absolute URL, a scheme no application
// handles, or a handler that cannot be started.
bool openURL(const QString& url, QString* error = nullptr);

} // namespace launchservices
