/*
 * Accepts clients on a listening socket, cuts the bytes each one sends into frames, dispatches the
 * events to the handler table and passes the replies to that client's writer. Notifiers start the
 * accepting and reading; a writer's thread reports back through calls queued on context_, so the
 * clients' state is touched on the table's thread only. A client is dropped by marking it,
 * stopping its writer and then closing its socket, and code that was already working on it checks
 * the mark after a handler returns.
 */
#include "platform/appleevents/SocketServer.h"

#include "platform/appleevents/AEFrame.h"
#include "platform/appleevents/ReplyWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ae {

namespace {

constexpr qsizetype kReadChunk = 256 * 1024;

// Disables a notifier and deletes it; later when it may be the one whose signal is running.
void retire(QSocketNotifier*& notifier, bool deferDelete)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    if (deferDelete)
        notifier->deleteLater();
    else
        delete notifier;
    notifier = nullptr;
}

bool isUsableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A socket file nobody listens on any more, left by a process that ended without removing it.
bool isStaleSocket(const QByteArray& path, const sockaddr_un& address)
{
    struct stat info { };
    // lstat() does not follow links, so a symbolic link is never taken for a stale socket,
    // whatever it points to.
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    // Non-blocking, so that a live listener with a full queue gives EAGAIN instead of holding up
    // the caller. Only a refused connection counts as stale.
    const SocketHandle probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!probe)
        return false;
    return ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        && errno == ECONNREFUSED;
}

bool bindTo(const SocketHandle& socket, const sockaddr_un& address)
{
    return ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace

// Shared, so that a call in progress keeps the client alive after clients_ has let it go;
// `dropped` tells that call to stop.
struct SocketServer::Client {
    ~Client() { retire(readable, false); }
    SocketHandle socket;
    std::unique_ptr<ReplyWriter> writer; // goes before the socket closes
    QSocketNotifier* readable = nullptr;
    QByteArray input;
    bool answering = false; // a handler runs for it, perhaps in a nested event loop
    bool dropped = false;
};

SocketServer::SocketServer(HandlerTable& handlers)
    : handlers_(handlers)
    , context_(std::make_unique<QObject>())
{
    context_->moveToThread(handlers_.thread());
}

SocketServer::~SocketServer()
{
    shutDown(false);
}

OSErr SocketServer::listen(const QString& folder, const QString& name)
{
    if (QThread::currentThread() != handlers_.thread())
        return paramErr;
    // Comes before the name and folder are checked, so a call that fails also ends the earlier
    // listening and disconnects its clients.
    close();
    if (!isUsableName(name))
        return bdNamErr;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return dirNFErr;
    const QString path = QDir(folder).filePath(name);
    const QByteArray encoded = QFile::encodeName(path);
    const auto address = socketAddress(encoded);
    if (!address)
        return bdNamErr;
    SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket)
        return ioErr;
    if (!bindTo(socket, *address)) {
        if (errno == EACCES)
            return permErr;
        if (errno != EADDRINUSE)
            return ioErr;
        if (!isStaleSocket(encoded, *address))
            return dupFNErr;
        ::unlink(encoded.constData());
        // Tried once more only: if another process has taken the path since the unlink, this fails
        // and its file is left alone.
        if (!bindTo(socket, *address))
            return ioErr;
    }
    // Nobody can connect before listen(), so the file is private before anyone can use it.
    struct stat info { };
    if (::chmod(encoded.constData(), S_IRUSR | S_IWUSR) != 0
        || ::lstat(encoded.constData(), &info) != 0 || ::listen(socket.get(), SOMAXCONN) != 0) {
        ::unlink(encoded.constData());
        return ioErr;
    }
    listener_ = std::move(socket);
    path_ = path;
    // The identity of the file just bound. shutDown() compares it before unlinking, since the path
    // alone does not tell whose file is there now.
    socketDevice_ = info.st_dev;
    socketInode_ = info.st_ino;
    acceptNotifier_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read);
    QObject::connect(acceptNotifier_, &QSocketNotifier::activated, [this] { acceptClients(); });
    return noErr;
}

void SocketServer::close()
{
    shutDown(true);
}

void SocketServer::shutDown(bool deferDeletes)
{
    retire(acceptNotifier_, deferDeletes);
    listener_.reset();
    if (!path_.isEmpty()) {
        const QByteArray encoded = QFile::encodeName(path_);
        struct stat info { };
        if (::lstat(encoded.constData(), &info) == 0 && info.st_dev == socketDevice_
            && info.st_ino == socketInode_)
            ::unlink(encoded.constData());
        path_.clear();
    }
    const auto clients = std::move(clients_);
    clients_.clear();
    for (const auto& client : clients) {
        // Set before the writer goes: when a handler calls close(), the answerFrames() below it on
        // the stack finds the mark and returns without using the writer.
        client->dropped = true;
        retire(client->readable, deferDeletes);
        // Joins the writer's thread, which polls and writes the descriptor that the next line
        // closes.
        client->writer.reset();
        client->socket.reset();
    }
}

void SocketServer::acceptClients()
{
    for (;;) {
        const int fd = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        SocketHandle socket(fd);
        if (!peerIsSameUser(fd))
            continue;
        auto client = std::make_shared<Client>();
        client->socket = std::move(socket);
        // The callbacks belong to the client's own writer and notifier, so a shared_ptr in them
        // would be a cycle that keeps the client alive for ever.
        const std::weak_ptr<Client> weak = client;
        // The writer's news comes from its thread; it is acted on here.
        const auto onThisThread
            = [this, weak](void (SocketServer::*act)(const std::shared_ptr<Client>&)) {
                  return [this, weak, act] {
                      // Queued because drop() destroys the writer, which joins its thread; run
                      // directly on that thread, it would be joining itself. A client dropped
                      // before the call arrives is skipped.
                      QMetaObject::invokeMethod(
                          context_.get(),
                          [this, weak, act] {
                              if (const auto client = weak.lock(); client && !client->dropped)
                                  (this->*act)(client);
                          },
                          Qt::QueuedConnection);
                  };
              };
        client->writer = std::make_unique<ReplyWriter>(
            fd, onThisThread(&SocketServer::answerFrames), onThisThread(&SocketServer::drop));
        client->readable = new QSocketNotifier(fd, QSocketNotifier::Read);
        QObject::connect(client->readable, &QSocketNotifier::activated, [this, weak] {
            if (const auto client = weak.lock())
                readFrom(client);
        });
        clients_.push_back(std::move(client));
    }
}

void SocketServer::readFrom(const std::shared_ptr<Client>& client)
{
    QByteArray& input = client->input;
    const qsizetype before = input.size();
    // Grown by a full chunk, then cut to what came: with 100 bytes kept and 50 received the size
    // goes from 100 to 262244 to 150. One chunk is read per signal, and the notifier fires again
    // if more is waiting.
    input.resize(before + kReadChunk);
    ssize_t received = 0;
    do {
        received = ::recv(client->socket.get(), input.data() + before, kReadChunk, 0);
    } while (received < 0 && errno == EINTR);
    input.resize(before + std::max<qsizetype>(received, 0));
    // Zero means the client has closed its end; it is dropped at once, with the replies not yet
    // written to it.
    if (received == 0 || (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        drop(client);
        return;
    }
    answerFrames(client);
}

// Runs after each read and again when the writer has made room, because whole frames may be left
// in `input` from when hasRoom() turned false and no new data need arrive to bring them up.
void SocketServer::answerFrames(const std::shared_ptr<Client>& client)
{
    // Replies go out in the order of the events: while one is being made, no other is.
    if (client->answering)
        return;
    client->answering = true;
    const auto answered = qScopeGuard([&client] { client->answering = false; });
    qsizetype offset = 0;
    // `dropped` is tested first, as a dropped client has no writer. Answered frames stay in
    // `input` until the loop ends, and `offset` marks where the next one starts.
    while (!client->dropped && client->writer->hasRoom()) {
        const QByteArrayView pending = QByteArrayView(client->input).sliced(offset);
        const FrameExtent extent = frameExtent(pending);
        if (extent.status == FrameExtent::incomplete)
            break;
        if (extent.status == FrameExtent::invalid) {
            drop(client); // the stream cannot be resynchronized
            return;
        }
        auto decoded = decodeFrame(client->input, offset, extent.size);
        offset += extent.size;
        // The reply may wait for those of the events that have already come.
        const bool moreToAnswer = frameExtent(QByteArrayView(client->input).sliced(offset)).status
            == FrameExtent::complete;
        if (const auto* frame = std::get_if<EventFrame>(&decoded)) {
            // No more input from this client until its handler has answered, even when the
            // handler runs a nested event loop.
            client->readable->setEnabled(false);
            Reply reply = handlers_.dispatch(frame->event);
            // A nested event loop may have closed the server or dropped this client while the
            // handler ran; the writer is null then.
            if (client->dropped)
                return;
            if (frame->wantsReply)
                writeTo(client, frame->returnID, std::move(reply), moreToAnswer);
        } else if (const auto* error = std::get_if<FrameError>(&decoded);
                   error && error->returnID) {
            if (error->wantsReply)
                writeTo(client, *error->returnID, Reply::failure(error->error), moreToAnswer);
        } else {
            drop(client); // a reply where events belong, or a header beyond trust
            return;
        }
    }
    // A failed writeTo() drops the client, which ends the loop with the writer gone.
    if (client->dropped)
        return;
    // Needed even when each reply was written with moreToAnswer set rightly: the loop may have
    // stopped for lack of room, or the last event may have wanted no reply, leaving earlier
    // replies held back.
    if (!client->writer->flush()) {
        drop(client);
        return;
    }
    // Removed once for the whole batch: after frames of 100 and 60 bytes, 160 bytes go and the
    // start of a partial third frame moves to the front.
    client->input.remove(0, offset);
    // While the writer is full reading stays off, so the client's further events wait in the
    // socket. The writer's roomMade callback leads back here and turns it on.
    client->readable->setEnabled(client->writer->hasRoom());
}

void SocketServer::writeTo(
    const std::shared_ptr<Client>& client, std::int32_t returnID, Reply reply, bool moreToAnswer)
{
    if (!client->writer->write(returnID, std::move(reply), moreToAnswer))
        drop(client);
}

void SocketServer::drop(const std::shared_ptr<Client>& client)
{
    if (client->dropped)
        return;
    client->dropped = true;
    retire(client->readable, true);
    client->writer.reset();
    client->socket.reset();
    // Callers pass a shared_ptr of their own, not an element of clients_, so `client` stays valid
    // while its entry is erased.
    std::erase(clients_, client);
}

} // namespace ae
