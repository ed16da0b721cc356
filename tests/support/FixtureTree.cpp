/*
 * Builds a throwaway folder tree on disk and deletes it again. The default constructor makes a
 * uniquely named root, the list constructor fills it through addFolder() and add(), and the
 * destructor removes it with all it holds. Returned paths are joined onto that root, so they lead
 * nowhere once the object is gone.
 */
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

FixtureTree::FixtureTree()
{
    std::string pattern = (fs::temp_directory_path() / "orvella-fixture-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a fixture folder");
    root_ = pattern;
}

// Because it delegates, the object counts as constructed before the body runs: if an entry throws,
// the destructor still removes the half-filled folder.
FixtureTree::FixtureTree(std::initializer_list<Entry> entries)
    : FixtureTree()
{
    for (const Entry& e : entries) {
        if (e.relativePath.endsWith('/'))
            addFolder(e.relativePath);
        else
            add(e.relativePath, e.contents);
    }
}

FixtureTree::~FixtureTree()
{
    std::error_code ec;
    fs::remove_all(root_, ec);
}

QString FixtureTree::add(const QString& relativePath, const QByteArray& contents)
{
    // An absolute path on the right of / would replace the root, so relativePath must not start
    // with a slash.
    const fs::path file = root_ / relativePath.toStdString();
    fs::create_directories(file.parent_path());
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
        throw std::runtime_error("cannot write fixture file " + file.string());
    return QString::fromStdString(file.string());
}

QString FixtureTree::addFolder(const QString& relativePath)
{
    const fs::path folder = root_ / relativePath.toStdString();
    fs::create_directories(folder);
    // Normalizing keeps a trailing slash, so "bin/" is chopped to end in "bin".
    return QString::fromStdString(folder.lexically_normal().string())
        .chopped(relativePath.endsWith('/') ? 1 : 0);
}

QString FixtureTree::path(const QString& relativePath) const
{
    if (relativePath.isEmpty())
        return QString::fromStdString(root_.string());
    return QString::fromStdString((root_ / relativePath.toStdString()).string());
}

} // namespace testsupport
