/*
 * Registers the operations in list order, so of two with the same class and selector the later
 * stays.
 */
#include "platform/osa/ASKInitialize.h"

#include <utility>

namespace osa {

void ASKInitialize(std::vector<ClassOperation> operations)
{
    for (ClassOperation& operation : operations)
        RegisterClassMethod(operation.className, operation.selector, std::move(operation.method));
}

} // namespace osa
