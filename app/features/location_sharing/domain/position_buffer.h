#pragma once

#include "features/location_sharing/data/models/geo_fix.h"

#include <QDateTime>

#include <chrono>
#include <deque>
#include <vector>

namespace vorna {

// The bounded queue of fixes of one shared order, oldest first.
class PositionBuffer final
{
public:
    explicit PositionBuffer(int maxSize = 120,
                            std::chrono::milliseconds maxAge = std::chrono::seconds(540),
                            int batchSize = 20);

    bool isEmpty() const { return m_fixes.empty(); }
    int length() const { return int(m_fixes.size()); }

    // Appends the fix, dropping the oldest beyond maxSize.
    void append(GeoFixRef fix);
    // Drops for good every fix older than maxAge at now, then answers the oldest batchSize
    // fixes; they stay in the buffer.
    std::vector<GeoFixRef> peekBatch(const QDateTime &now);
    // Removes exactly the sent fixes; those appended meanwhile stay.
    void commit(const std::vector<GeoFixRef> &sent);

private:
    int m_maxSize;
    std::chrono::milliseconds m_maxAge;
    int m_batchSize;
    std::deque<GeoFixRef> m_fixes;
};

}  // namespace vorna
