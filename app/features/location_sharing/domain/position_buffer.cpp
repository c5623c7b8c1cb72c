/*
 * Holds the unsent fixes of one order within a size and an age limit. Sending takes two steps,
 * peekBatch() and, after success, commit(), so a failed post removes nothing.
 */
#include "position_buffer.h"

#include <algorithm>

namespace vorna {

PositionBuffer::PositionBuffer(int maxSize, std::chrono::milliseconds maxAge, int batchSize)
    : m_maxSize(maxSize)
    , m_maxAge(maxAge)
    , m_batchSize(batchSize)
{}

void PositionBuffer::append(GeoFixRef fix)
{
    m_fixes.push_back(std::move(fix));
    while (int(m_fixes.size()) > m_maxSize)
        m_fixes.pop_front();
}

std::vector<GeoFixRef> PositionBuffer::peekBatch(const QDateTime &now)
{
    // With the default of 540 s, a fix 541 s old goes and one of exactly 540 s stays.
    std::erase_if(m_fixes,
                  [&](const GeoFixRef &fix) { return fix->time.msecsTo(now) > m_maxAge.count(); });
    const auto count = std::min<std::size_t>(m_fixes.size(), std::size_t(m_batchSize));
    return {m_fixes.begin(), m_fixes.begin() + count};
}

void PositionBuffer::commit(const std::vector<GeoFixRef> &sent)
{
    if (sent.empty())
        return;
    // Compares pointers, so equal readings stay distinct.
    std::erase_if(m_fixes, [&](const GeoFixRef &fix) {
        return std::find(sent.begin(), sent.end(), fix) != sent.end();
    });
}

}  // namespace vorna
