#pragma once

#include "core/notifications/notification_audience.h"

#include <QStyledItemDelegate>

class QTextLayout;

namespace vorna {

class PagedListView;
struct NotificationModel;

// Paints an inbox entry: its icon with the role badge, its text (bold while unseen, at most
// six lines but in the stacked large-text layout), the role and how long ago, a tint and a
// dot while unseen, and a divider indented past the icon. An entry for another role that
// does not open in any role is dimmed.
class NotificationTileDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kIconSize = 44;
    static constexpr int kDividerIndent = 72;

    // current: the active role when the page was built.
    NotificationTileDelegate(PagedListView *view, NotificationAudience current);

    bool isDimmed(const NotificationModel &item) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    struct Layout;
    Layout layoutFor(const NotificationModel &item, int width) const;

    PagedListView *m_view;
    NotificationAudience m_current;
};

}  // namespace vorna
