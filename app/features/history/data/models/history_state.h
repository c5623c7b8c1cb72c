#pragma once

#include "features/history/data/models/legacy_order.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace vorna {

struct HistoryInitial final
{
};

// A tab is being read from page 1: the placeholders give the skeleton its shape.
struct HistoryLoading final
{
    std::vector<Order> placeholders{};
};

// The lists as far as loaded; per tab the last page read and whether the server has more.
struct HistorySuccess final
{
    RequestedCylinderModel model{};
    int ongoingPage = 1;
    bool ongoingHasMore = false;
    int completedPage = 1;
    bool completedHasMore = false;
    int cancalledPage = 1;
    bool cancalledHasMore = false;
    bool loadingMore = false;  // a further page of some tab is being read; never stored

    // By tab word: "Ongoing", "Completed", any other the Cancalled tab.
    int &pageOf(const QString &status);
    int pageOf(const QString &status) const;
    bool &hasMoreOf(const QString &status);
    bool hasMoreOf(const QString &status) const;
};

struct HistoryError final
{
    QString message;  // the failure's text form
};

// The state of a history holder (the own and business history, the linked members' one).
// Not compared by value: every emission reaches the listeners.
class HistoryState final
{
public:
    template <typename Alternative>
    HistoryState(Alternative alternative)
        : m_value(std::move(alternative))
    {}

    template <typename Alternative> bool is() const
    {
        return std::holds_alternative<Alternative>(m_value);
    }
    template <typename Alternative> const Alternative *as() const
    {
        return std::get_if<Alternative>(&m_value);
    }

    // A success as the six model keys and the six paging keys (absent or null: page 1, no
    // more); none when anything else is missing or of another kind.
    static std::optional<HistoryState> fromJson(const nlohmann::ordered_json &json);
    // Null for anything but a success: nothing is stored.
    nlohmann::ordered_json toJson() const;

private:
    std::variant<HistoryInitial, HistoryLoading, HistorySuccess, HistoryError> m_value;
};

// Fifteen orders of the same made-up content, dated now.
std::vector<Order> historyPlaceholders();

// page merged into base (none: three empty lists): the list of status replaced by the page's
// items, or with them appended; the other lists as they were; all three totals from the page.
RequestedCylinderModel mergeHistoryPage(const HistoryPageResult &page, const QString &status,
                                        const RequestedCylinderModel *base, bool append);

}  // namespace vorna
