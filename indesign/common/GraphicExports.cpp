/*
 * Checks and converts the arguments of an export, sends it as one request and turns the reply into
 * the answer the caller expects. ExportTurns lets one export run at a time: inTurn waits for the
 * turn, runs the function it is given without holding the mutex, then passes the turn on.
 */
#include "indesign/common/GraphicExports.h"

#include "indesign/common/PictureRequests.h"
#include "platform/appleevents/SendCancel.h"
#include "platform/filemanager/HFSPath.h"

#include <optional>

namespace indesign {

namespace {

// How often a caller waiting for its turn looks at its cancel flag.
constexpr std::chrono::milliseconds kTurnCheck { 5 };

struct ExportArguments {
    QString indesignPath;
    qint64 pictureID = 0;
    QString posixPath;
};

std::optional<ExportArguments> exportArgumentsOf(const QVariantMap& arguments)
{
    bool ok = false;
    const qint64 id = arguments.value(QStringLiteral("thePictureID")).toLongLong(&ok);
    const QString path = arguments.value(QStringLiteral("exportedFilePath")).toString();
    if (!ok || path.isEmpty())
        return std::nullopt;
    // A path that starts with a slash is taken as POSIX; one such as "Disk:Folder" is converted
    // from HFS, and a failed conversion stops the export before anything is sent.
    const std::optional<QString> posix
        = path.startsWith(u'/') ? std::optional(path) : POSIXPathFromHFSPath(path);
    if (!posix)
        return std::nullopt;
    return ExportArguments { arguments.value(QStringLiteral("indesignPath")).toString(), id,
        *posix };
}

} // namespace

QVariant exportForWebAnswer(
    InDesignRequests& requests, const QVariantMap& arguments, std::chrono::milliseconds timeout)
{
    const std::optional<ExportArguments> exporting = exportArgumentsOf(arguments);
    if (!exporting)
        return {};
    const std::optional<QString> name = exportedFileName(exportGraphicForWeb(
        requests, exporting->indesignPath, exporting->pictureID, exporting->posixPath, timeout));
    return name ? QVariant(QVariantList { *name }) : QVariant();
}

QVariant exportAsJPEGAnswer(
    InDesignRequests& requests, const QVariantMap& arguments, std::chrono::milliseconds timeout)
{
    const std::optional<ExportArguments> exporting = exportArgumentsOf(arguments);
    if (!exporting)
        return {};
    const ae::Reply reply = exportGraphicAsJPEG(
        requests, exporting->indesignPath, exporting->pictureID, exporting->posixPath, timeout);
    // A failure gives an invalid QVariant, never false.
    return reply.ok() ? QVariant(true) : QVariant();
}

QVariant ExportTurns::inTurn(
    const std::atomic_bool& canceled, const std::function<QVariant()>& exporting)
{
    {
        std::unique_lock lock(mutex_);
        while (taken_) {
            if (canceled)
                return {};
            // Setting a cancel flag does not signal the condition, so the wait is cut into 5 ms
            // steps to look at the flag again.
            ended_.wait_for(lock, kTurnCheck);
        }
        // The flag may have been set when the turn was free at once, or during the last wait, so
        // it is checked once more before the turn is taken.
        if (canceled)
            return {};
        taken_ = true;
    }
    QVariant answer;
    {
        // The mutex is free during the export, so waiting callers can still wake and see their
        // cancel flags. The watch ends with this block, before the turn is given up.
        const ae::CancelSendsWhen watch(canceled);
        answer = exporting();
    }
    {
        const std::lock_guard lock(mutex_);
        taken_ = false;
    }
    // One free turn needs one waiter. If the one woken gives up as canceled, another finds the
    // turn free at its next 5 ms check.
    ended_.notify_one();
    return answer;
}

} // namespace indesign
