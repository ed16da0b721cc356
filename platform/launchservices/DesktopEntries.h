#pragma once

// Desktop entries through GIO, as this facility reads them: owning pointers for GLib's
// objects and texts, and the readings that names, icons, versions and launching share.

// GLib's headers use "signals" as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/workspace/Bundle.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace launchservices::desktop {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfoPtr = std::unique_ptr<GAppInfo, GObjectUnref>;
using DesktopAppInfoPtr = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// A file name from GLib in Qt's form; empty for none.
QString fromFileName(const char* name);

// The text of a GLib error, taking it over; empty for none.
QString errorText(GError* error);

// The entry at a path "*.desktop" that GIO loads as an application and that is not hidden
// (deleted for the user); null otherwise.
DesktopAppInfoPtr desktopEntryAt(const QString& path);

// The GIcon text of the entry's icon: a theme icon name or an image path; empty for none.
QString entryIconName(GDesktopAppInfo* entry);

// The bundle an entry's command runs, when its program lies inside one.
std::optional<NSBundle> bundleOfEntry(GDesktopAppInfo* entry);

// The path the entry stands for: the bundle it runs, else its desktop file.
QString entryApplicationPath(GDesktopAppInfo* entry);

// The "file://" URIs of absolute paths, exactly as GLib makes them.
QStringList fileURIs(const QStringList& absolutePaths);

// Starts the application with the URIs (GIO turns them into paths for entries that take
// paths). False, with GIO's reason, when it cannot be started.
bool launchWithURIs(GAppInfo* application, const QStringList& uris, QString* error);

} // namespace launchservices::desktop
