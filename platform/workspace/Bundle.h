#pragma once

// Application bundles: folders "Name.app" holding "Contents/Info.plist", the executable in
// "Contents/MacOS" and resources in "Contents/Resources".

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class NSBundle {
public:
    // The bundle at a folder; nothing when the path is not a folder. A missing or unreadable
    // Info.plist leaves the info dictionary empty and says why in infoDictionaryError().
    static std::optional<NSBundle> bundleWithPath(const QString& path);

    // The bundle that holds the running program; nothing when it runs outside a bundle.
    static std::optional<NSBundle> mainBundle();

    const QString& bundlePath() const { return path_; }
    const QVariantMap& infoDictionary() const { return info_; }
    const QString& infoDictionaryError() const { return infoError_; }
    QVariant objectForInfoDictionaryKey(const QString& key) const { return info_.value(key); }

    // "CFBundleIdentifier" and "CFBundleShortVersionString"; empty when missing or not text.
    QString bundleIdentifier() const;
    QString shortVersionString() const;

    // "CFBundleName", or the folder's name without ".app" when the bundle names none.
    QString name() const;

    // "Contents/MacOS/<CFBundleExecutable>"; empty when the key is missing, is not a plain
    // file name or names no file.
    QString executablePath() const;

    QString resourcePath() const;

    // The resource "CFBundleIconFile" names; a name without an extension is an ".icns" file.
    // Empty when the bundle names none or it is not there.
    QString iconFilePath() const;

    // "<resourcePath>/<name>.<type>" (just <name> for an empty type) when it exists; empty
    // otherwise, and for a name or type that would reach outside the resources folder.
    QString pathForResource(const QString& name, const QString& type) const;
    // The same in a folder of the resources ("Scripts"), itself a plain name.
    QString pathForResource(
        const QString& name, const QString& type, const QString& directory) const;

private:
    NSBundle(QString path, QVariantMap info, QString infoError);

    QString stringValue(const QString& key) const;

    QString path_;
    QVariantMap info_;
    QString infoError_;
};

namespace workspace {

// The bundle folder of an executable at "<bundle>.app/Contents/MacOS/<name>"; nothing for
// an executable laid out any other way.
std::optional<QString> bundlePathOfExecutable(const QString& executablePath);

} // namespace workspace
