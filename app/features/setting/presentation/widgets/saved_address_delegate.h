#pragma once

#include "features/setting/api/saved_address_model.h"

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

// One card of the address book as the list shows it.
struct SavedAddressRow final
{
    SavedAddressModel address;
    bool isDefault = false;

    bool operator==(const SavedAddressRow &) const = default;
};

// The line under an address's label: the place (or its coordinates) and the street,
// building and floor, joined as the card shows them; empty when there is nothing.
QString savedAddressSummary(const SavedAddressModel &address);

// Paints an address card: the label and summary (a tap edits), the default switch and the
// removal, the card's three actions; reports which of the three a click or key chose.
class SavedAddressDelegate final : public CardListDelegate
{
public:
    enum class Part { none, edit, setDefault, remove };
    using OnPart = std::function<void(int row, Part part)>;

    // context: the widget whose theme, texts and text scale the cards follow.
    SavedAddressDelegate(const QWidget *context, OnPart onPart, QAbstractItemView *view);
    ~SavedAddressDelegate() override;

    // Where the parts of the card in rect lie.
    struct Geometry
    {
        QRect card;
        QRect edit;
        QRect toggle;
        QRect remove;
    };
    Geometry geometry(const QRect &rect, const SavedAddressRow &row, qreal textScale) const;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct AddressLayout;
    int summaryHeight(const QString &summary, int width, qreal textScale) const;

    const QWidget *m_context;
    OnPart m_onPart;
};

}  // namespace vorna
