#include "near_end_trigger.h"

namespace vorna {

void NearEndTrigger::check(int distanceToEnd, int rows, bool idle)
{
    if (distanceToEnd > kDistance)
        m_requestedAtRows = -1;
    if (!m_onLoadMore || !idle)
        return;
    if (rows == 0 || rows == m_requestedAtRows || distanceToEnd > kDistance)
        return;
    m_requestedAtRows = rows;
    m_onLoadMore();
}

}  // namespace vorna
