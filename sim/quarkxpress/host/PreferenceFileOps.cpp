// The Carbon-era kits' preference-file service: files of the host's preferences folder by
// name (PreferenceFiles.h).
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"

namespace sim::quarkxpress {

namespace {

// The operations below share this one table, so a number given out by prefFileOpen is known to the
// later reads, writes and close.
PreferenceFiles& files(QuarkXPressHost& host)
{
    return host.handles().preferenceFiles;
}

// The name of a host string, in the host's own folder; nothing for another folder.
template <class Body>
XTError inPreferencesFolder(
    QuarkXPressHost& host, QXStringRef name, std::int32_t folder, const Body& body)
{
    // The body runs only when the string is found and the folder is XT_PREFS_FOLDER, so it can use
    // the text without a check of its own.
    const QString* text = host.handles().strings.find(name);
    if (!text || folder != XT_PREFS_FOLDER)
        return kParamErr;
    return body(hostPreferencesFolder(host.kit()), *text);
}

XTError prefFileOpen(
    QXStringRef name, std::int32_t folder, std::int32_t permission, std::int32_t* file)
{
    return HostCall(HostOp::prefFileOpen, name, folder, permission)
        .serve(
            [&](QuarkXPressHost& host) {
                *file = -1;
                // The number is set to -1 before this because a bad string or folder returns
                // before PreferenceFiles::open, which also sets it, is reached.
                return inPreferencesFolder(
                    host, name, folder, [&](const QString& path, const QString& text) {
                        return files(host).open(path, text, permission, file);
                    });
            },
            file);
}

// Leaves no file open: the caller needs prefFileOpen afterwards to get a number.
XTError prefFileCreate(QXStringRef name, std::int32_t folder)
{
    return HostCall(HostOp::prefFileCreate, name, folder).serve([&](QuarkXPressHost& host) {
        return inPreferencesFolder(
            host, name, folder, [&](const QString& path, const QString& text) {
                return files(host).create(path, text);
            });
    });
}

XTError prefFileLength(std::int32_t file, std::int32_t* length)
{
    return HostCall(HostOp::prefFileLength, file)
        .serve([&](QuarkXPressHost& host) { return files(host).length(file, length); }, length);
}

XTError prefFileSetLength(std::int32_t file, std::int32_t length)
{
    return HostCall(HostOp::prefFileSetLength, file, length).serve([&](QuarkXPressHost& host) {
        return files(host).setLength(file, length);
    });
}

// No position is kept between calls. To read 8 bytes in two halves, a caller asks for 4 at offset
// 0 and then 4 at offset 4.
XTError prefFileRead(
    std::int32_t file, std::int32_t offset, std::int32_t count, void* buffer, std::int32_t* done)
{
    return HostCall(HostOp::prefFileRead, file, offset, count)
        .serve(
            [&](QuarkXPressHost& host) {
                return files(host).read(file, offset, count, buffer, done);
            },
            done);
}

XTError prefFileWrite(std::int32_t file, std::int32_t offset, std::int32_t count,
    const void* buffer, std::int32_t* done)
{
    return HostCall(HostOp::prefFileWrite, file, offset, count)
        .serve(
            [&](QuarkXPressHost& host) {
                return files(host).write(file, offset, count, buffer, done);
            },
            done);
}

// The number is dropped even when the system reports an error on closing, so a second close of it
// answers kBadFileRefErr.
XTError prefFileClose(std::int32_t file)
{
    return HostCall(HostOp::prefFileClose, file).serve([&](QuarkXPressHost& host) {
        return files(host).close(file);
    });
}

} // namespace

void addPreferenceFileOps(HostTables& tables)
{
    // The functions above are local to this file, so these entries are the way the rest of the
    // host and the kits reach them.
    SIM_QXP_SLOT(tables, prefFileOpen);
    SIM_QXP_SLOT(tables, prefFileCreate);
    SIM_QXP_SLOT(tables, prefFileLength);
    SIM_QXP_SLOT(tables, prefFileSetLength);
    SIM_QXP_SLOT(tables, prefFileRead);
    SIM_QXP_SLOT(tables, prefFileWrite);
    SIM_QXP_SLOT(tables, prefFileClose);
}

} // namespace sim::quarkxpress
