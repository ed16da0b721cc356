#pragma once

// A file manager service on a bus, answering org.freedesktop.FileManager1.ShowItems and
// ShowFolders on a connection and thread of its own (so a caller that blocks on the call is
// answered), and keeping every call it got.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <mutex>
#include <vector>

namespace testsupport {

struct ShowItemsCall {
    QStringList uris;
    QString startupId;
    QString method = QStringLiteral("ShowItems");
};

class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FakeFileManager(bool answersWithError);
    std::vector<ShowItemsCall> calls() const;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId);
    void ShowFolders(const QStringList& uris, const QString& startupId);

private:
    void answer(ShowItemsCall call);

    const bool answersWithError_;
    mutable std::mutex mutex_;
    std::vector<ShowItemsCall> calls_;
};

// Owns the service name on the bus while it lives.
class FakeFileManagerService {
public:
    enum class Answer { Success, Error };

    FakeFileManagerService(const QString& busAddress, Answer answer); // throws when it fails
    ~FakeFileManagerService();
    FakeFileManagerService(const FakeFileManagerService&) = delete;
    FakeFileManagerService& operator=(const FakeFileManagerService&) = delete;

    std::vector<ShowItemsCall> calls() const { return manager_->calls(); }

private:
    void stop();

    QThread thread_;
    FakeFileManager* manager_; // lives in thread_
};

} // namespace testsupport
