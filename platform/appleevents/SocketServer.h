#pragma once

// Serves a handler table on a Unix-domain socket, one socket file per running application.
// The server works inside the Qt event loop of the table's thread: clients are accepted and
// read as data arrives, each frame is answered in turn, and a client that sends something
// malformed is told (or, when even the frame's length cannot be trusted, disconnected)
// without disturbing the others. Bulk replies are encoded and written by a writer thread
// while the next events are answered, as is whatever the client has not read yet, up to a
// bound of what may wait. Only processes of the same user are served.

#include "platform/appleevents/HandlerTable.h"
#include "platform/appleevents/UnixSocket.h"

#include <QObject>
#include <QString>

#include <memory>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

namespace ae {

class SocketServer {
public:
    explicit SocketServer(HandlerTable& handlers);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // On the table's thread (else paramErr). Creates the socket `name` in `folder`, readable
    // and writable by the owner only. A socket file left behind by a process that is gone is
    // replaced; a live one or any other file is not (dupFNErr). A name that is empty, ".",
    // "..", holds "/" or is too long for a socket gives bdNamErr; a missing folder dirNFErr.
    OSErr listen(const QString& folder, const QString& name);
    // The socket file's path while listening, else empty.
    QString socketPath() const { return path_; }
    // Disconnects every client and removes the socket file (unless another took its place).
    void close();

private:
    struct Client;
    void acceptClients();
    void readFrom(const std::shared_ptr<Client>& client);
    void answerFrames(const std::shared_ptr<Client>& client);
    // With moreToAnswer the reply may wait for those of the next events.
    void writeTo(const std::shared_ptr<Client>& client, std::int32_t returnID, Reply reply,
        bool moreToAnswer);
    void drop(const std::shared_ptr<Client>& client);
    void shutDown(bool deferDeletes);

    HandlerTable& handlers_;
    std::unique_ptr<QObject> context_; // on the table's thread, for news from writer threads
    SocketHandle listener_;
    QSocketNotifier* acceptNotifier_ = nullptr;
    QString path_;
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    std::vector<std::shared_ptr<Client>> clients_;
};

} // namespace ae
