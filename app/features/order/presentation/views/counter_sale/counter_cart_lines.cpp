/*
 * Draws the lines of a counter sale's cart, with a title above and a text that shows while the
 * cart is empty. Each setState throws the old rows away and builds new ones from the state, so no
 * row outlives the state it was drawn from. A tap on a row's minus or plus changes nothing here:
 * it passes the brand, the kind and the wanted quantity to the SetQty callback, and the row shows
 * a new quantity only when the next setState brings it.
 */
#include "counter_cart_lines.h"

#include "counter_receipt_text.h"

#include "features/order/presentation/cubit/counter_sale_state.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_icon_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCartIconSize = 20;
constexpr int kCartButtonSide = 36;

}  // namespace

// Title and empty text are created without words; the first setState fills them in.
CounterCartLines::CounterCartLines(SetQty setQty, QWidget *parent)
    : QWidget(parent)
    , m_setQty(std::move(setQty))
    , m_title(new KitText(
          {.style = [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); }}))
    , m_empty(new KitText(
          {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }}))
    , m_rows(new QVBoxLayout)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(m_title);
    column->addWidget(m_empty);
    m_rows->setSpacing(Spacing::s4);
    column->addLayout(m_rows);
}

// Equals the number of cart lines last set, because setState adds exactly one widget per line to
// m_rows and keeps the title and the empty text outside it.
int CounterCartLines::rowCount() const
{
    return m_rows->count();
}

void CounterCartLines::setState(const CounterSaleLoaded &state)
{
    m_title->setText(l10n::counterCart(this));
    m_empty->setText(l10n::counterEmptyCart(this));
    m_empty->setVisible(state.cart.empty());
    // takeAt gives up ownership of the item, and a layout item does not own its widget, so both
    // are deleted here. The loop ends when takeAt(0) returns null.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CounterCartLine &line : state.cart) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(Spacing::s4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new KitText({.text = line.brandName, .style = [](const VornaTheme &theme) {
                                          return smSemibold(theme.textPrimary);
                                      }}));
        texts->addWidget(new KitText(
            {.text = counterKindLabel(this, line.kind),
             .style = [](const VornaTheme &theme) { return xsRegular(theme.textSecondary); }}));
        layout->addLayout(texts, 1);
        // The tap handler holds its own copy of line, since the state passed to setState may be
        // gone by the time of the tap. The quantity it sends is the absolute target, not a step:
        // in a row showing 3 the two buttons send 2 and 4.
        const auto button = [&](const char *icon, const QString &label, qint64 qty) {
            return new VornaIconButton(
                {.icon = {.name = QString::fromLatin1(icon)},
                 .iconSize = kCartIconSize,
                 .color = ColorRole::primaryOnSurface,
                 .side = kCartButtonSide,
                 .label = label,
                 .onTap = [this, line, qty] { m_setQty(line.brandId, line.kind, qty); }});
        };
        // At a quantity of 1 this sends 0; what 0 means is up to the callback.
        layout->addWidget(button("remove", l10n::decreaseQuantity(this), line.qty - 1));
        layout->addWidget(new KitText({.text = formatNumberBasedOnLocale(this, line.qty),
                                       .style =
                                           [](const VornaTheme &theme) {
                                               return withTabularNums(
                                                   mdSemibold(theme.textPrimary));
                                           },
                                       .alignment = Qt::AlignCenter}));
        layout->addWidget(button("add", l10n::increaseQuantity(this), line.qty + 1));
        // A line without a total shows an ellipsis in place of an amount.
        const std::optional<qint64> total = state.lineTotalOf(line);
        auto *totalText =
            new KitText({.text = total ? npr(this, double(*total)) : QStringLiteral("…"),
                         .style =
                             [](const VornaTheme &theme) {
                                 return withTabularNums(smSemibold(theme.textPrimary));
                             },
                         .alignment = Qt::AlignRight});
        // The minimum width and the right alignment keep totals of different lengths lined up from
        // row to row.
        totalText->setMinimumWidth(72);
        layout->addWidget(totalText);
        m_rows->addWidget(row);
    }
}

}  // namespace vorna
