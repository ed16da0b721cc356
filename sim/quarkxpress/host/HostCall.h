#pragma once

// How every operation of the host is served: the call is logged with its arguments and
// answer (when the log is wanted); one asked off the main thread is refused (kWrongThreadErr) and
// marked in the log; an injected fault answers in place of the operation; a missing output refuses
// the call (kParamErr). An injected empty answer succeeds with empty outputs and does nothing; an
// injected number is answered in every integer output.

#include "platform/appkit/MainThread.h"
#include "platform/carbon/PascalString.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QStringList>

#include <tuple>
#include <type_traits>

namespace sim::quarkxpress {

template <class T> QString describeArgument(QuarkXPressHost& host, const T& value)
{
    const auto quoted = [](const QString& text) { return u'"' + text + u'"'; };
    if constexpr (std::is_same_v<T, QString>) {
        return quoted(value);
    } else if constexpr (std::is_same_v<T, QXStringRef>) {
        const QString* text = host.handles().strings.find(value);
        return text ? quoted(*text) : QStringLiteral("unknown string");
    } else if constexpr (std::is_same_v<T, XTFileRef>) {
        const QString* path = host.handles().files.find(value);
        return path ? quoted(*path) : QStringLiteral("unknown file");
    } else if constexpr (std::is_same_v<T, XTURIRef>) {
        const QString* path = host.handles().uris.find(value);
        return path ? quoted(*path) : QStringLiteral("unknown URI");
    } else if constexpr (std::is_same_v<T, const unsigned char*>) {
        return value ? quoted(PascalToQString(value)) : QStringLiteral("null");
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 4) {
        // Group and XTension ids read best in hexadecimal.
        return value >= 0x10000 ? QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'))
                                : QString::number(value);
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else {
        return value ? QStringLiteral("…") : QStringLiteral("null");
    }
}

class HostCall {
public:
    template <class... Inputs>
    explicit HostCall(HostOp op, const Inputs&... inputs)
        : op_(op)
        , host_(QuarkXPressHost::current())
    {
        if (host_ && appkit::isMainThread() && host_->callLog().wanted()) {
            QStringList described { describeArgument(*host_, inputs)... };
            arguments_ = described.join(QStringLiteral(", "));
        }
    }

    template <class Body, class... Outputs> XTError serve(Body&& body, Outputs*... outputs)
    {
        if (!host_)
            return kHostGoneErr;
        if (!appkit::isMainThread())
            return finish(kWrongThreadErr, true, false);
        const std::optional<Fault> fault = host_->faults().get(op_);
        if (fault && fault->kind == Fault::Kind::error)
            return finish(fault->code, false, true);
        if (((outputs == nullptr) || ...))
            return finish(kParamErr, false, false);
        if (fault) {
            (injectedAnswer(outputs, *fault), ...);
            return finish(XT_NOERR, false, true);
        }
        return finish(body(*host_), false, false);
    }

private:
    template <class T> void injectedAnswer(T* output, const Fault& fault)
    {
        if constexpr (std::is_same_v<T, QXStringRef>)
            *output = host_->handles().strings.make(QString());
        else if constexpr (std::is_integral_v<T>)
            *output = fault.kind == Fault::Kind::answer ? T(fault.code) : T {};
        else
            *output = T {};
    }

    XTError finish(XTError result, bool offMainThread, bool injected);

    HostOp op_;
    QuarkXPressHost* host_;
    QString arguments_;
};

// Serves a question about what `find` finds on the host: `missing` where it finds nothing,
// else the outputs `answer` reads from it (a value, or a tuple of a value for each output).
template <class Find, class Answer, class... Outputs>
XTError serveFound(HostCall call, XTError missing, Find find, Answer answer, Outputs*... outputs)
{
    return call.serve(
        [&](QuarkXPressHost& host) {
            const auto* found = find(host);
            if (!found)
                return missing;
            if constexpr (sizeof...(Outputs) == 1)
                ((*outputs = answer(host, *found)), ...);
            else
                std::tie(*outputs...) = answer(host, *found);
            return XT_NOERR;
        },
        outputs...);
}

} // namespace sim::quarkxpress
