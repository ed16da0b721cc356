#include "carbon/common/ListSorting.h"

namespace carbon {

int CompareListSortKeys(const ListSortKey& a, const ListSortKey& b)
{
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    if (a.isNumber)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return a.text.compare(b.text);
}

} // namespace carbon
