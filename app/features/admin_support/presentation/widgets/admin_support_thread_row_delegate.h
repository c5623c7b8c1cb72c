#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <QString>

class QWidget;

namespace vorna {

class PagedListView;
struct AdminSupportThreadModel;

// A thread's label in the inbox: the dealer's name for a merchant thread, else the user's
// name, with " (agent)" for a staff user.
QString adminSupportThreadLabel(const AdminSupportThreadModel &thread, const QWidget *context);

// Paints each inbox thread as a card: the avatar (a storefront for a merchant, a person
// otherwise), the label (bold while unread) over the last message on one line, the day of
// the last message in Nepal time and the unread dot.
class AdminSupportThreadRowDelegate final : public CardListDelegate
{
public:
    explicit AdminSupportThreadRowDelegate(PagedListView *view);
    ~AdminSupportThreadRowDelegate() override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct RowLayout;
    PagedListView *m_view;
};

}  // namespace vorna
