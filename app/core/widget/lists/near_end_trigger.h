#pragma once

#include <functional>

namespace vorna {

// When a paged view asks for its next page: within its distance (kDistance px unless made
// with another) of its end (or when it
// does not fill the view) while nothing loads, once for each length of the list, and again
// for that length only after it was scrolled away from its end, so that a page that failed
// is not asked for over and over while the view stays at its end.
class NearEndTrigger final
{
public:
    static constexpr int kDistance = 200;

    explicit NearEndTrigger(int distance = kDistance)
        : m_distance(distance)
    {
    }

    void setOnLoadMore(std::function<void()> onLoadMore) { m_onLoadMore = std::move(onLoadMore); }
    bool hasOnLoadMore() const { return bool(m_onLoadMore); }
    // A new list: its first length may be asked for again.
    void reset() { m_requestedAtRows = -1; }
    // distanceToEnd: pixels left to scroll; idle: no page is loading.
    void check(int distanceToEnd, int rows, bool idle);

private:
    std::function<void()> m_onLoadMore;
    int m_distance;
    int m_requestedAtRows = -1;
};

}  // namespace vorna
