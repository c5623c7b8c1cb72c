#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <QString>

class QWidget;

namespace vorna {

class PagedListView;
struct AdminDealerRow;

// The line under a merchant's name: its code and its owner's phone (or "no owner"), joined
// by " · ".
QString adminDealerRowLine(const AdminDealerRow &row, const QWidget *context);
// The note under its status: the setup progress while its readiness is not complete,
// otherwise whether its service area is drawn.
QString adminDealerRowNote(const AdminDealerRow &row, const QWidget *context);
// Whether that note reads as something left to do.
bool adminDealerRowNoteWarns(const AdminDealerRow &row);

// Paints each merchant as a card: the name in bold over the code and owner line (in the
// alert colour without an owner), the status over its note at the right, and a chevron.
class AdminDealerRowDelegate final : public CardListDelegate
{
public:
    explicit AdminDealerRowDelegate(PagedListView *view);
    ~AdminDealerRowDelegate() override;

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
