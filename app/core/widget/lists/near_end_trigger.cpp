/*
 * Turns repeated position checks into single load requests by remembering the row count it last
 * asked at.
 */
#include "near_end_trigger.h"

namespace vorna {

void NearEndTrigger::check(int distanceToEnd, int rows, bool idle)
{
    if (distanceToEnd > m_distance)
        m_requestedAtRows = -1;
    if (!m_onLoadMore || !idle)
        return;
    if (rows == 0 || rows == m_requestedAtRows || distanceToEnd > m_distance)
        return;
    // Stored before the call, so a check made from inside the callback at the same length does not
    // ask again.
    m_requestedAtRows = rows;
    m_onLoadMore();
}

}  // namespace vorna
