/*
 * Lays out one invoice as a pressable card and paints its frame. The constructor settles which
 * amount to show and whether there is a due line, and hands the texts over as functions that
 * format for the widget they are given. readTextKeys() makes the same choices again to build one
 * spoken name for the whole card, so the two have to be changed together.
 */
#include "invoice_card.h"

#include "invoice_look.h"

#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kInvoiceCardRadius = 12;
constexpr int kInvoiceCardPadding = 14;

}  // namespace

InvoiceCard::InvoiceCard(VornaInvoiceModel invoice, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_invoice(std::move(invoice))
    , m_period(
          new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}))
    , m_number(new KitText({.text = m_invoice.invoiceNumber,
                            .style = [](const VornaTheme &t) { return xsRegular(t.textMuted); }}))
    , m_due(new KitText({.style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); }}))
    , m_amount(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); },
                            .alignment = Qt::AlignRight}))
    , m_chip(new InvoiceStateChip)
{
    // The constructor's parameter has been moved from by now, so everything below reads the
    // member.
    const VornaInvoiceModel &shown = m_invoice;
    const QString period = shown.billingPeriod;
    m_period->setArgs({.key = [period](const QWidget *c) { return invoicePeriodLabel(c, period); },
                       .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }});
    // An invoice of 500 with 200 left shows 200 while it can be paid and 500 when it cannot.
    // readTextKeys() repeats this choice.
    const double amount = shown.canPay() ? shown.balance() : shown.amountDue;
    m_amount->setArgs({.key = [amount](const QWidget *c) { return npr(c, amount); },
                       .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); },
                       .alignment = Qt::AlignRight});
    // dueAt is optional and is read below, so its presence is checked along with canPay(); an
    // invoice that cannot be paid shows no due line even if it has a date.
    if (shown.canPay() && shown.dueAt) {
        const QDateTime due = *shown.dueAt;
        m_due->setArgs({.key = [due](const QWidget *c) -> QString {
                            return l10n::vornaInvoiceDueOn(
                                c, formatInKathmandu(due, QStringLiteral("yMMMd")));
                        },
                        .style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); }});
    } else {
        // A hidden widget takes no room in the layout, so the number becomes the last line on the
        // left.
        m_due->hide();
    }
    m_chip->setInvoice(shown);
    for (KitText *text : {m_period, m_number, m_due, m_amount})
        text->setAccessiblePart(true);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInvoiceCardPadding, kInvoiceCardPadding, kInvoiceCardPadding,
                            kInvoiceCardPadding);
    row->setSpacing(12);
    // The texts and the figures are wrapped in a widget each, because FitRow is given one lead and
    // one trail to place beside or under each other.
    auto *texts = new QWidget;
    auto *left = new QVBoxLayout(texts);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    left->addWidget(m_period);
    left->addWidget(m_number);
    left->addWidget(m_due);
    auto *figures = new QWidget;
    auto *right = new QVBoxLayout(figures);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(4);
    right->addWidget(m_amount, 0, Qt::AlignRight);
    right->addWidget(m_chip, 0, Qt::AlignRight);
    // The amount and state go under the texts where the invoice number does not fit beside them.
    row->addWidget(new FitRow({.lead = texts,
                               .trail = figures,
                               .whole = {m_number, m_period},
                               .spacing = Spacing::s12}),
                   1);
    // The chevron stays outside the FitRow, so it keeps to the right edge, centred in height, even
    // when the figures go under the texts.
    row->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, 24, ColorRole::textMuted), 0,
                   Qt::AlignVCenter);
}

// Joins the parts into one accessible name in a fixed order: period, number, amount, state and,
// where it applies, the due date. A state label that cannot be read yet counts as an empty part.
void InvoiceCard::readTextKeys()
{
    if (!AppLocalizations::of(this))
        return;
    const double amount = m_invoice.canPay() ? m_invoice.balance() : m_invoice.amountDue;
    QStringList parts{invoicePeriodLabel(this, m_invoice.billingPeriod), m_invoice.invoiceNumber,
                      npr(this, amount),
                      invoiceStateLabel(m_invoice).read(this).value_or(QString())};
    // The same condition as in the constructor, so the due date is spoken when the due line is
    // shown and left out when it is hidden.
    if (m_invoice.canPay() && m_invoice.dueAt) {
        parts << l10n::vornaInvoiceDueOn(
            this, formatInKathmandu(*m_invoice.dueAt, QStringLiteral("yMMMd")));
    }
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void InvoiceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    // A pen one pixel wide is centred on its path. Moved in by half a pixel, the line covers whole
    // pixels: on a card 200 wide the path runs from 0.5 to 199.5 and the line from 0 to 200, with
    // nothing cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, kInvoiceCardRadius, kInvoiceCardRadius);
    // Comes last, so the card's fill does not cover the ring.
    paintFocusRing(painter, box, kInvoiceCardRadius);
}

}  // namespace vorna
