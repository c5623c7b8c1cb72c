#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;
struct AuditLogEntryModel;

// One audit entry as a card: a blocked sign for a denied action, else a check; the action,
// the role and the kind of entity; the day in Nepal time at the end, "—" without one.
class AuditLogRowDelegate final : public CardListDelegate
{
public:
    explicit AuditLogRowDelegate(PagedListView *view);
    ~AuditLogRowDelegate() override;

    // The day an entry shows: its time's date in Nepal as year-month-day, or "—".
    static QString dayText(const AuditLogEntryModel &entry);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct RowLayout;
};

}  // namespace vorna
