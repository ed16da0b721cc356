#pragma once

// One entry of the running-application registry: what a registered program publishes about
// itself, how it is stored in its entry file, and the dictionary the workspace hands out.
// Entry files are written by other processes, so everything read from them is validated.

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace workspace {

struct RunningApplication {
    qint64 pid = 0;
    qint64 processStartTime = 0; // clock ticks after boot; tells a reused pid from the original
    QString bundleIdentifier;
    QString bundlePath;
    QString name;
    QString appleEventSocketPath; // empty for a program that takes no Apple events
    qint64 launched = 0; // registry sequence at registration: the launch order
    qint64 activated = 0; // registry sequence at the last activation: the front-to-back order

    bool operator==(const RunningApplication&) const = default;
};

// Launch and activation stamps lie within 1 … kMaxRegistrySequence: exact in a JSON number.
constexpr qint64 kMaxRegistrySequence = qint64(1) << 53;

// Entry files larger than this are not read.
constexpr qint64 kMaxEntryFileSize = 16 * 1024;

// Dot-separated labels of letters, digits and hyphens, at least two of them
// ("com.adobe.InDesign"), at most 255 characters.
bool isPlausibleBundleIdentifier(const QString& identifier);

// Empty when every field is plausible, else what is wrong with the first bad one.
QString entryProblem(const RunningApplication& app);

QByteArray serializeEntry(const RunningApplication& app);

// The entry a file holds; nothing when it is malformed or any field is implausible.
std::optional<RunningApplication> parseEntry(const QByteArray& contents);

// "<pid>-<launched>.entry": unique, since no two registrations share a launch sequence.
QString entryFileName(const RunningApplication& app);

struct EntryKey {
    qint64 pid = 0;
    qint64 launched = 0;
};

// The pid and launch sequence an entry file name stands for; nothing for any other name.
std::optional<EntryKey> parseEntryFileName(const QString& fileName);

// The dictionary of a running application, with the keys of the workspace's launched
// applications ("NSApplicationBundleIdentifier", "NSApplicationPath", "NSApplicationName",
// "NSApplicationProcessIdentifier") and those of a process information dictionary
// ("CFBundleIdentifier", "BundlePath", "CFBundleName", "pid").
QVariantMap applicationDictionary(const RunningApplication& app);

} // namespace workspace
