/*
 * Keeps class operations in one process-wide table keyed by class and selector, both compared
 * case-sensitively.
 */
#include "platform/osa/ClassRegistry.h"

#include <QHash>

#include <utility>

namespace osa {
namespace {

using Key = std::pair<QString, QString>;

QHash<Key, ClassMethod>& registry()
{
    static QHash<Key, ClassMethod> methods;
    return methods;
}

} // namespace

void RegisterClassMethod(const QString& className, const QString& selector, ClassMethod method)
{
    registry().insert({ className, selector }, std::move(method));
}

const ClassMethod* FindClassMethod(const QString& className, const QString& selector)
{
    const auto found = registry().constFind({ className, selector });
    // Points into the table: use it before anything is registered or cleared, which may invalidate
    // it.
    return found == registry().cend() ? nullptr : &found.value();
}

void ClearClassMethods()
{
    registry().clear();
}

} // namespace osa
