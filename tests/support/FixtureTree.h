#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <utility>

namespace testsupport {

// A private temporary folder holding a small tree of files, removed with the object.
class FixtureTree {
public:
    struct Entry {
        QString relativePath; // a trailing "/" makes a folder
        QByteArray contents;
    };

    FixtureTree();
    explicit FixtureTree(std::initializer_list<Entry> entries);
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    // Creates the file (and its folders) with the contents; returns its absolute path.
    QString add(const QString& relativePath, const QByteArray& contents = {});
    QString addFolder(const QString& relativePath);
    QString path(const QString& relativePath = {}) const;
    std::filesystem::path root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace testsupport
