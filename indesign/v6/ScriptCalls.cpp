/*
 * Finds class operations in the registry by class and message name and calls what it finds. An
 * operation that is not registered turns the call into nothing, and no result or failure reaches
 * the caller.
 */
#include "indesign/v6/ScriptCalls.h"

#include "platform/osa/ClassRegistry.h"

#include <QStringDecoder>

#include <cstring>
#include <optional>

namespace {

std::optional<QString> systemText(const char* text)
{
    if (!text)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work only when its result is turned into a QString, so hasError means
    // something only after this line.
    QString converted = decoder(QByteArrayView(text, qsizetype(std::strlen(text))));
    if (decoder.hasError())
        return std::nullopt;
    return converted;
}

} // namespace

void CallASRoutine(const QString& handler, std::int32_t firstArgument, std::int32_t secondArgument,
    const QString& scriptResource)
{
    const osa::ClassMethod* call = osa::FindClassMethod(QStringLiteral("Window"),
        QStringLiteral("__CallASRoutine:withArg1:withArg2:forScriptResource:"));
    // The four descriptors stand in the order of the message's parts: handler, first number,
    // second number, script resource.
    if (call)
        (*call)({ AEDesc::text(handler), AEDesc::int32(firstArgument),
            AEDesc::int32(secondArgument), AEDesc::text(scriptResource) });
}

void CallMethodOfClass(const char* methodName, const char* className)
{
    const std::optional<QString> method = systemText(methodName);
    const std::optional<QString> owner = systemText(className);
    if (!method || !owner)
        return;
    if (const osa::ClassMethod* operation = osa::FindClassMethod(*owner, *method))
        (*operation)({});
}
