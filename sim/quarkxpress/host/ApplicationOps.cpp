// Resource bundles, the language, menus, error reports and the system flag.
#include "platform/workspace/Bundle.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/ResourceBundles.h"

#include <QDir>
#include <QFileInfo>

namespace sim::quarkxpress {

namespace {

// Shows the pattern of the functions here: HostCall takes the operation and its inputs, serve runs
// the lambda on the host, and the lambda's XTError is the outcome. The output is written only on
// the way to XT_NOERR.
XTError xrmOpenBundle(QXStringRef identifier, std::uint8_t flags, XTHandle* bundle)
{
    return HostCall(HostOp::xrmOpenBundle, identifier, flags)
        .serve(
            [&](QuarkXPressHost& host) {
                // An unknown string reference and an empty identifier are both the caller's
                // mistake, kParamErr. A proper identifier that leads to no bundle is
                // kResourceNotFoundErr.
                const QString* text = host.handles().strings.find(identifier);
                if (!text || text->isEmpty())
                    return kParamErr;
                const QString path = findResourceBundle(host.options(), *text);
                if (path.isEmpty())
                    return kResourceNotFoundErr;
                *bundle = host.handles().bundles.make(path);
                return XT_NOERR;
            },
            bundle);
}

// A handle that the bundle table cannot release gives kParamErr.
XTError xrmCloseBundle(XTHandle bundle)
{
    return HostCall(HostOp::xrmCloseBundle).serve([&](QuarkXPressHost& host) {
        return host.handles().bundles.release(bundle) ? XT_NOERR : kParamErr;
    });
}

// A string table is a file of the bundle's resources.
XTError xrmOpenStringTable(XTHandle bundle, QXStringRef table)
{
    // Only checks that the table exists: no handle is given out and nothing stays open, so there
    // is nothing to close afterwards.
    return HostCall(HostOp::xrmOpenStringTable, table).serve([&](QuarkXPressHost& host) {
        const QString* path = host.handles().bundles.find(bundle);
        const QString* name = host.handles().strings.find(table);
        if (!path || !name || name->isEmpty())
            return kParamErr;
        // The handle stands for a path only, so the bundle is opened anew at each call. One that
        // has since gone from the disk gives kResourceNotFoundErr although its handle is still
        // valid.
        const std::optional<NSBundle> opened = NSBundle::bundleWithPath(*path);
        if (!opened || opened->pathForResource(*name, QString()).isEmpty())
            return kResourceNotFoundErr;
        return XT_NOERR;
    });
}

XTError appLanguage(std::int16_t* language)
{
    return HostCall(HostOp::appLanguage)
        .serve(
            [&](QuarkXPressHost& host) {
                *language = host.language();
                return XT_NOERR;
            },
            language);
}

XTError menuNewID(std::int16_t* menuid)
{
    return HostCall(HostOp::menuNewID)
        .serve(
            [&](QuarkXPressHost& host) {
                *menuid = host.newMenuID();
                // Zero is no menu ID but the host's sign that it has none to give. It is still
                // written to the output, so callers must go by the error.
                return *menuid != 0 ? XT_NOERR : kNotNowErr;
            },
            menuid);
}

XTError menuRegisterItem(
    XTensionID owner, std::int32_t command, std::int32_t reserved, std::int16_t menuid)
{
    return HostCall(HostOp::menuRegisterItem, owner, command, reserved, menuid)
        .serve([&](QuarkXPressHost& host) {
            // The owner must be an XTension the host knows. The menu ID is not checked here, and
            // what registerMenuItem returns goes to the caller unchanged.
            if (!host.xtensionWithID(owner))
                return kParamErr;
            return host.registerMenuItem({ owner, command, menuid });
        });
}

// Succeeds for every code, known or not, because the result tells only that the report was passed
// on.
XTError errorReport(std::int16_t error)
{
    return HostCall(HostOp::errorReport, error).serve([&](QuarkXPressHost& host) {
        host.reportError(error);
        return XT_NOERR;
    });
}

// The message the host shows for the code, as a host string.
XTError errorText(std::int16_t error, QXStringRef* text)
{
    // Unlike errorReport this shows nothing; it only makes the text.
    return HostCall(HostOp::errorText, error)
        .serve(
            [&](QuarkXPressHost& host) {
                *text = host.handles().strings.make(errorReportText(error));
                return XT_NOERR;
            },
            text);
}

XTError systemSetFlag(std::uint8_t value)
{
    return HostCall(HostOp::systemSetFlag, value).serve([&](QuarkXPressHost& host) {
        // Reduced to true or false, so 1 and 5 set the same flag and the value passed in cannot be
        // read back.
        host.setSystemFlag(value != 0);
        return XT_NOERR;
    });
}

XTError systemFlag(std::uint8_t* value)
{
    return HostCall(HostOp::systemFlag)
        .serve(
            [&](QuarkXPressHost& host) {
                *value = host.systemFlag();
                return XT_NOERR;
            },
            value);
}

} // namespace

// The functions above are local to this source, so this is their only way into the tables: a new
// one stays out of reach until it has a line here.
void addApplicationOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, xrmOpenBundle);
    SIM_QXP_SLOT(tables, xrmCloseBundle);
    SIM_QXP_SLOT(tables, xrmOpenStringTable);
    SIM_QXP_SLOT(tables, appLanguage);
    SIM_QXP_SLOT(tables, menuNewID);
    SIM_QXP_SLOT(tables, menuRegisterItem);
    SIM_QXP_SLOT(tables, errorReport);
    SIM_QXP_SLOT(tables, errorText);
    SIM_QXP_SLOT(tables, systemSetFlag);
    SIM_QXP_SLOT(tables, systemFlag);
}

} // namespace sim::quarkxpress
