/*
 * Keeps a row of chips in step with a list of cash positions. show() takes a new list and
 * rebuild() makes the chips from it again, as it also does when the language changes. Rebuilding
 * and resizing both end in fitHeight(), so the fixed height follows the chips and the window.
 */
#include "unpaid_by_staff_bar.h"

#include "core/format/format_to_locale.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>

namespace vorna {

namespace {

// At least 56 pixels high, and 6 % of the window.
constexpr int kUnpaidBarMinHeight = 56;
constexpr qreal kUnpaidBarWindowShare = 0.06;

}  // namespace

UnpaidByStaffBar::UnpaidByStaffBar(std::function<void(const AgentCashPositionModel &)> onSettle,
                                   QWidget *parent)
    : QWidget(parent)
    , m_onSettle(std::move(onSettle))
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row))
{
    m_row->setAutoFillBackground(false);
    m_layout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s8);
    m_layout->setSpacing(Spacing::s8);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(m_row);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Hidden from the start: a first show() with an empty list equals the empty m_items and
    // returns before rebuild() could hide the bar.
    setVisible(false);
}

void UnpaidByStaffBar::show(std::vector<AgentCashPositionModel> outstanding)
{
    if (outstanding == m_items)
        return;
    m_items = std::move(outstanding);
    rebuild();
}

void UnpaidByStaffBar::rebuild()
{
    // A deleted chip leaves the layout by itself, so the loop below mainly removes the old
    // stretch, which would otherwise pile up with each rebuild.
    for (CusButton *chip : m_chips)
        delete chip;
    m_chips.clear();
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    for (const AgentCashPositionModel &item : m_items) {
        // The handler captures its own copy of the position, as m_items is replaced by the next
        // show().
        auto *chip = new CusButton(
            {.label = item.displayName() + QStringLiteral(": ") + npr(this, double(item.unsettled)),
             // A chip that keeps its label on one line; the row scrolls instead.
             .variant = CusButtonVariant::toggle,
             .onPressed =
                 [this, item] {
                     if (m_onSettle)
                         m_onSettle(item);
                 },
             .color = ColorRole::primaryOnSurface});
        m_chips.push_back(chip);
        m_layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    m_layout->addStretch(1);
    setVisible(!m_items.empty());
    fitHeight();
}

void UnpaidByStaffBar::fitHeight()
{
    // A window 1200 high gives a share of 72; one 800 high gives 48, and then the minimum of 56
    // wins.
    const int share = window() ? int(window()->height() * kUnpaidBarWindowShare) : 0;
    int chips = 0;
    for (const CusButton *chip : m_chips)
        chips = std::max(chips, chip->sizeHint().height());
    // The largest of the three wins; 2 * s8 is the row's top and bottom margin. The bar's own
    // height plays no part, so the resize this causes works out the same value again.
    setFixedHeight(std::max({kUnpaidBarMinHeight, share, chips + 2 * Spacing::s8}));
}

void UnpaidByStaffBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void UnpaidByStaffBar::changeEvent(QEvent *event)
{
    // Amounts follow the language's digits.
    if (event->type() == QEvent::LanguageChange && !m_items.empty())
        rebuild();
    QWidget::changeEvent(event);
}

}  // namespace vorna
