#pragma once

#include "core/notifications/notification_audience.h"

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;
struct NotificationModel;

// Paints an inbox entry: its icon with the role badge, its text (bold while unseen, at most
// six lines but in the stacked large-text layout), the role and how long ago, a tint and a
// dot while unseen, and a divider indented past the icon. An entry for another role that
// does not open in any role is dimmed. A tile has no action but its press (opening it).
class NotificationTileDelegate final : public CardListDelegate
{
public:
    static constexpr int kIconSize = 44;
    static constexpr int kDividerIndent = 72;

    // current: the active role when the page was built.
    NotificationTileDelegate(PagedListView *view, NotificationAudience current);
    ~NotificationTileDelegate() override;

    bool isDimmed(const NotificationModel &item) const;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct TileLayout;

    PagedListView *m_view;
    NotificationAudience m_current;
};

}  // namespace vorna
