#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <QString>

namespace vorna {

class PagedListView;
struct AdminLoyaltyGrantRow;

// The heading of a grant in the history: the merchant's or customer's name, "Picked
// customers" or "All customers" for a bulk grant; the phone for a single grant without a name.
QString grantHeading(const AdminLoyaltyGrantRow &grant, const QWidget *context);
// Its detail line: the recipients and those skipped of a bulk grant, the phone and "#order"
// of a single one, joined by " · ".
QString grantDetail(const AdminLoyaltyGrantRow &grant, const QWidget *context);
// Its amount: "+" or "-", the size of the change and "points".
QString grantAmount(const AdminLoyaltyGrantRow &grant, const QWidget *context);

// Paints each grant of the history as a card: heading and amount (green when added, in the
// error colour when taken), the detail line, the reason and, under a thin line, who granted
// it and when (Nepal time).
class GrantCardDelegate final : public CardListDelegate
{
public:
    explicit GrantCardDelegate(PagedListView *view);
    ~GrantCardDelegate() override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;
    PagedListView *m_view;
};

}  // namespace vorna
