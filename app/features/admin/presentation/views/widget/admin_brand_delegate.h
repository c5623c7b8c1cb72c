#pragma once

#include "features/admin/api/admin_brand_row.h"

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

// A brand of the list as painted: the row and whether its switch waits for a write.
struct AdminBrandListRow final
{
    AdminBrandRow brand;
    bool writing = false;

    bool operator==(const AdminBrandListRow &) const = default;
};

// Paints a brand's card: its name, its size, and its on-sale switch, the card's one action
// (named after the brand), which waits while a write of it runs. The switch shows the stored
// value; the reload after a write brings the new one.
class AdminBrandDelegate final : public CardListDelegate
{
public:
    static constexpr int kSwitchAction = 0;

    // context: the widget whose theme, texts and text scale the cards follow.
    AdminBrandDelegate(const QWidget *context, QAbstractItemView *view);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct BrandLayout;

    const QWidget *m_context;
};

}  // namespace vorna
