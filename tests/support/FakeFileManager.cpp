/*
 * Plays the desktop's file manager for tests. The service object creates the manager, moves it to
 * its own thread and has it registered there; D-Bus calls then arrive on that thread and are
 * recorded, while the test reads them from its own. The mutex guards that shared list.
 */
#include "tests/support/FakeFileManager.h"

#include <stdexcept>

namespace testsupport {

namespace {

const QString kConnectionName = QStringLiteral("fake-file-manager");
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObjectPath = QStringLiteral("/org/freedesktop/FileManager1");

} // namespace

FakeFileManager::FakeFileManager(bool answersWithError)
    : answersWithError_(answersWithError)
{
}

std::vector<ShowItemsCall> FakeFileManager::calls() const
{
    const std::lock_guard lock(mutex_);
    return calls_;
}

void FakeFileManager::ShowItems(const QStringList& uris, const QString& startupId)
{
    answer({ uris, startupId });
}

void FakeFileManager::ShowFolders(const QStringList& uris, const QString& startupId)
{
    answer({ uris, startupId, QStringLiteral("ShowFolders") });
}

void FakeFileManager::answer(ShowItemsCall call)
{
    {
        // Held only for the list, not while replying.
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Without this QtDBus sends the normal empty reply.
    if (answersWithError_)
        sendErrorReply(QDBusError::Failed, QStringLiteral("The items cannot be shown."));
}

FakeFileManagerService::FakeFileManagerService(const QString& busAddress, Answer answer)
    : manager_(new FakeFileManager(answer == Answer::Error))
{
    manager_->moveToThread(&thread_);
    thread_.start();
    bool registered = false;
    // Blocks until the registration is done, so the captured references stay valid and the result
    // can be read.
    QMetaObject::invokeMethod(
        manager_,
        [&] {
            QDBusConnection connection = QDBusConnection::connectToBus(busAddress, kConnectionName);
            // The object comes first, so whoever sees the name finds it there.
            registered
                = connection.registerObject(kObjectPath, manager_, QDBusConnection::ExportAllSlots)
                && connection.registerService(kService);
        },
        Qt::BlockingQueuedConnection);
    if (!registered) {
        // The destructor does not run when a constructor throws, so the thread must be ended here.
        stop();
        throw std::runtime_error("the fake file manager cannot take its name on the bus");
    }
}

FakeFileManagerService::~FakeFileManagerService()
{
    stop();
}

void FakeFileManagerService::stop()
{
    // Must run while the thread's event loop still does, or this call would wait forever.
    QMetaObject::invokeMethod(
        manager_,
        [this] {
            QDBusConnection connection(kConnectionName);
            connection.unregisterService(kService);
            connection.unregisterObject(kObjectPath);
            manager_->deleteLater(); // when the thread ends
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

} // namespace testsupport
