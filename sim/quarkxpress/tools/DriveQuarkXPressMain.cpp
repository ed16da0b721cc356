// drive-quarkxpress <driver socket> <command> [<argument>…]
// Sends one command to the running simulated QuarkXPress's remote driver (its
// --driver-socket, app/HostDriver.h) and prints the answer. Exit status 0 for "ok", 1 for an
// error answer or no answer in time, 2 for a wrong command line.
#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 10000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(
            stderr, "usage: drive-quarkxpress <driver socket> <command> [<argument>...]\n");
        return 2;
    }
    QLocalSocket socket;
    socket.connectToServer(arguments[0]);
    if (!socket.waitForConnected(kTimeoutMs)) {
        std::fprintf(stderr, "drive-quarkxpress: %s\n", qPrintable(socket.errorString()));
        return 1;
    }
    socket.write(arguments.mid(1).join(u' ').toUtf8() + '\n');
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kTimeoutMs)) {
            std::fprintf(stderr, "drive-quarkxpress: no answer\n");
            return 1;
        }
    }
    const QByteArray answer = socket.readLine().trimmed();
    std::printf("%s\n", answer.constData());
    return answer == "ok" || answer.startsWith("ok\t") ? 0 : 1;
}
