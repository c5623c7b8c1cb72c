/*
 * Lays out one delivered order as a bordered card, with number and pill above date and amount. The
 * number and pill are set at construction from the stored entry, while the date and amount are
 * formatted in readTexts(), which runs again when the language or parent changes.
 */
#include "earnings_entry_card.h"

#include "payment_pill.h"

#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/vorna_card.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>

namespace vorna {

// The number and pill are built from the member, since the parameter has been moved from by then.
// This relies on the entry being declared before the child widgets, as members are initialised in
// declaration order.
EarningsEntryCard::EarningsEntryCard(AgentEarningEntry entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_number(new KitText(
          {.text = m_entry.orderNumber,
           .style = [](const VornaTheme &t) { return withTabularNums(mdSemibold(t.textPrimary)); }},
          this))
    , m_date(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
                         this))
    , m_amount(
          new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.primaryOnSurface); },
                       .alignment = Qt::AlignRight},
                      this))
    , m_pill(new PaymentPill(m_entry.paymentState, this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // The order number on one line, the pill under it where both do not fit.
    grid->addWidget(new FitRow({.lead = m_number,
                                .trail = m_pill,
                                .whole = {m_number},
                                .spacing = Spacing::s10}),
                    0, 0, 1, 2);
    grid->addWidget(m_date, 1, 0);
    grid->addWidget(m_amount, 1, 1);
    // The date column takes the spare width, which keeps the amount at the right edge.
    grid->setColumnStretch(0, 1);
    readTexts();
}

void EarningsEntryCard::readTexts()
{
    // Without localizations the date and amount stay blank until a later change event fills them.
    if (!AppLocalizations::of(this))
        return;
    // An order without a completion time gets an empty date. The day is Nepal's, so 20:00 UTC on 1
    // March shows as 2 March.
    m_date->setText(m_entry.completedAt
                        ? formatInKathmandu(*m_entry.completedAt, QStringLiteral("dd MMM"))
                        : QString());
    m_amount->setText(npr(this, double(m_entry.grandTotal)));
}

void EarningsEntryCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    QWidget::changeEvent(event);
}

void EarningsEntryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VornaCard::radius,
                            VornaCard::radius);
}

}  // namespace vorna
