#pragma once

#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/card_list_delegate.h"

#include <QString>

#include <memory>

class QWidget;

namespace vorna {

class PagedListView;
struct OrderV2Model;

// The label of an activity type ("login" → "Logged in"); a type it does not know reads as
// itself, none as "".
QString activityLabel(const QWidget *context, const QString &type);
// The badge icon of an activity type; an empty circle for a type it does not know.
VornaIcon activityIcon(const QString &type);

// The report's order card, painted: the heading ("Invoice #N" in invoice style, the number
// otherwise) with the status pill, the merchant, in invoice style the subtotal, delivery,
// exchange fee and discount lines (the last two only above 0), the payment's method and
// whether it is paid, then the placing time in Kathmandu and the grand total.
class OrderReportCardDelegate final : public CardListDelegate
{
public:
    OrderReportCardDelegate(PagedListView *view, bool invoiceStyle);
    ~OrderReportCardDelegate() override;

    // The lines the card shows under its heading, in order (for the accessible row name).
    static QStringList lines(const QWidget *context, const OrderV2Model &order, bool invoice);
    static QString heading(const QWidget *context, const OrderV2Model &order, bool invoice);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;
    bool m_invoice;
};

// One activity event as a card: the type's icon in a round badge, its label and, under it,
// its time in Kathmandu.
class ActivityRowDelegate final : public CardListDelegate
{
public:
    explicit ActivityRowDelegate(PagedListView *view);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;
};

}  // namespace vorna
