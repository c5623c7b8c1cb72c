/*
 * Turns a loaded sale state into cart rows and sends quantity taps out through the m_setQty
 * callback. setState compares the cart's line keys with the rows it has: when they match, the
 * figures are rewritten in place, and otherwise rebuild deletes the rows and makes new ones.
 * m_rowWidgets runs parallel to the items of the m_rows layout, and a row's buttons find its
 * current quantity by its position there. A tap changes nothing here by itself; the new figure
 * shows when setState is called again.
 */
#include "counter_cart_lines.h"

#include "counter_receipt_text.h"

#include "features/counter_sale/presentation/cubit/counter_sale_state.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_icon_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCartIconSize = 20;
constexpr int kCartButtonSide = 36;

}  // namespace

// The title and the empty text have no wording until setState fills them in.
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

int CounterCartLines::rowCount() const
{
    // Counts the layout's rows, not m_rowWidgets, so rows still on screen are counted after a
    // language change has emptied the vector.
    return m_rows->count();
}

void CounterCartLines::changeEvent(QEvent *event)
{
    // The rows bake their kind labels and tooltips: the next state builds them anew.
    if (event->type() == QEvent::LanguageChange)
        m_rowWidgets.clear();
    QWidget::changeEvent(event);
}

void CounterCartLines::setState(const CounterSaleLoaded &state)
{
    m_title->setText(l10n::counterCart(this));
    m_empty->setText(l10n::counterEmptyCart(this));
    m_empty->setVisible(state.cart.empty());
    // The layout's count is checked too: after a language change m_rowWidgets is empty, and an
    // empty cart would match it with old rows still in the layout.
    bool same =
        state.cart.size() == m_rowWidgets.size() && m_rows->count() == int(m_rowWidgets.size());
    // Keys are compared position by position, so a reordered cart is rebuilt as well.
    for (std::size_t i = 0; same && i < state.cart.size(); ++i)
        same = state.cart[i].key() == m_rowWidgets[i].key;
    if (!same)
        return rebuild(state);
    // The same lines: only their quantities and totals change (a tap on a tile or a button).
    for (std::size_t i = 0; i < state.cart.size(); ++i) {
        const CounterCartLine &line = state.cart[i];
        // The stored count has to follow the text, as the next tap adds its step to it.
        m_rowWidgets[i].count = line.qty;
        m_rowWidgets[i].qty->setText(formatNumberBasedOnLocale(this, line.qty));
        m_rowWidgets[i].total->setText(totalText(state, line));
    }
}

QString CounterCartLines::totalText(const CounterSaleLoaded &state,
                                    const CounterCartLine &line) const
{
    const std::optional<qint64> total = state.lineTotalOf(line);
    // Tests whether a total exists, not its value: a total of 0 is formatted as an amount.
    return total ? npr(this, double(*total)) : QStringLiteral("…");
}

void CounterCartLines::rebuild(const CounterSaleLoaded &state)
{
    // Cleared first, as the entries point into the widgets deleted next. takeAt hands over a
    // layout item that does not own its widget, so both need a delete.
    m_rowWidgets.clear();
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
        // The place this row takes in m_rowWidgets once the push_back at the end of the loop runs.
        const std::size_t index = m_rowWidgets.size();
        // A step from the quantity the row shows now: rows outlive the taps that change it.
        const auto button = [&](const char *icon, const QString &label, qint64 step) {
            // line and index are copied into the tap handler, which outlives this loop. With 3
            // shown, minus sends 3 - 1 = 2; with 1 shown it sends 0, and no lower limit is applied
            // here.
            return new VornaIconButton({.icon = {.name = QString::fromLatin1(icon)},
                                        .iconSize = kCartIconSize,
                                        .color = ColorRole::primaryOnSurface,
                                        .side = kCartButtonSide,
                                        .label = label,
                                        .onTap = [this, line, index, step] {
                                            m_setQty(line.brandId, line.kind,
                                                     m_rowWidgets.at(index).count + step);
                                        }});
        };
        layout->addWidget(button("remove", l10n::decreaseQuantity(this), -1));
        auto *qty = new KitText({.text = formatNumberBasedOnLocale(this, line.qty),
                                 .style =
                                     [](const VornaTheme &theme) {
                                         return withTabularNums(mdSemibold(theme.textPrimary));
                                     },
                                 .alignment = Qt::AlignCenter});
        layout->addWidget(qty);
        layout->addWidget(button("add", l10n::increaseQuantity(this), 1));
        auto *total = new KitText({.text = totalText(state, line),
                                   .style =
                                       [](const VornaTheme &theme) {
                                           return withTabularNums(smSemibold(theme.textPrimary));
                                       },
                                   .alignment = Qt::AlignRight});
        total->setMinimumWidth(72);
        layout->addWidget(total);
        m_rows->addWidget(row);
        m_rowWidgets.push_back({line.key(), line.qty, qty, total});
    }
}

}  // namespace vorna
