/*
 * Declares the page that owns the products cubit, draws its states as tiles and sends taps back to
 * it.
 */
#pragma once

#include "products_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class EmptyData;
class KitText;
class ProductTile;
class ReadStateView;
class VornaAppBar;

// "Other items": the dealer's items with their on-sale switches, and "+" for a new one.
class ProductsPage final : public QWidget
{
    Q_OBJECT

public:
    ProductsPage(std::unique_ptr<ProductsCubit> cubit, QWidget *parent);
    ~ProductsPage() override;

    ProductsCubit &cubit() const { return *m_cubit; }
    ReadStateView *readState() const { return m_readState; }
    // A language change deletes this view and makes another, so ask again instead of keeping the
    // pointer.
    EmptyData *emptyView() const { return m_empty; }
    const std::vector<ProductTile *> &tiles() const { return m_tiles; }
    QWidget *newItemButton() const { return m_add; }

    QCoro::Task<void> openNewItem();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showState(const ProductsState &state);
    QCoro::Task<void> toggle(QString productId);
    void readTexts();

    // Declared before m_subscription and so destroyed after it, as members go in reverse order.
    std::unique_ptr<ProductsCubit> m_cubit;
    VornaAppBar *m_appBar;
    QWidget *m_add;
    ReadStateView *m_readState = nullptr;
    EmptyData *m_empty = nullptr;
    QWidget *m_listBox = nullptr;
    KitText *m_intro = nullptr;
    KitText *m_note = nullptr;
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_list = nullptr;
    // Matches the state's items in order and length after showState(). The tiles belong to their
    // Qt parent, not to the vector.
    std::vector<ProductTile *> m_tiles;
    Subscription m_subscription;
};

}  // namespace vorna
