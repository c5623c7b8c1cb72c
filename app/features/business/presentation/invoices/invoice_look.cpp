/*
 * Decides how an invoice's state and billing period read on screen. invoiceLookOf() sorts an
 * invoice into one look, and both the label and the colours are chosen from that look, so they
 * cannot disagree. The chip keeps the invoice and a cached label: the label serves to measure it,
 * while the colours are worked out again at each paint from the theme in force.
 */
#include "invoice_look.h"

#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "l10n/l10n.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QTimeZone>

namespace vorna {

namespace {

constexpr int kInvoiceChipPaddingX = 10;
constexpr int kInvoiceChipPaddingY = 3;
constexpr qreal kInvoicePaidWash = 0.14;

}  // namespace

// "2025-03" becomes noon on 15 March 2025 and is formatted from that. "2025-13" splits into two
// numbers but gives no valid date, and "2025-03-01" has three parts, so both come back unchanged.
QString invoicePeriodLabel(const QWidget *context, const QString &billingPeriod)
{
    Q_UNUSED(context);
    const QStringList parts = billingPeriod.split(u'-');
    if (parts.size() != 2)
        return billingPeriod;
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts[0].toInt(&yearOk);
    const int month = parts[1].toInt(&monthOk);
    // Can be built before the checks: a failed toInt() gives 0, and a month of 0 merely makes the
    // date invalid.
    const QDate first(year, month, 1);
    if (!yearOk || !monthOk || !first.isValid())
        return billingPeriod;
    // Noon in Nepal on the 15th: the same month in every zone.
    const QDateTime middle(first.addDays(14), QTime(12, 0),
                           QTimeZone(QByteArrayLiteral("Asia/Kathmandu")));
    return formatInKathmandu(middle, QStringLiteral("yMMM"));
}

namespace {

// A new look needs a case in both invoiceStateLabel() and invoiceStateStyle().
enum class InvoiceLook { overdue, paid, partlyPaid, carried, cancelled, writtenOff, unpaid };

// The order matters: overdue is asked first and so wins over the state text, as for a
// "partially_paid" invoice past its date. A state not named here counts as unpaid.
InvoiceLook invoiceLookOf(const VornaInvoiceModel &invoice)
{
    const QString &state = invoice.state;
    if (invoice.isOverdue())
        return InvoiceLook::overdue;
    if (state == QLatin1String("paid"))
        return InvoiceLook::paid;
    if (state == QLatin1String("partially_paid"))
        return InvoiceLook::partlyPaid;
    if (state == QLatin1String("carried_forward"))
        return InvoiceLook::carried;
    if (state == QLatin1String("void"))
        return InvoiceLook::cancelled;
    if (state == QLatin1String("written_off"))
        return InvoiceLook::writtenOff;
    return InvoiceLook::unpaid;
}

}  // namespace

// Returns the text's function, not its words, so the caller can read it again after a language
// change.
TextKey invoiceStateLabel(const VornaInvoiceModel &invoice)
{
    switch (invoiceLookOf(invoice)) {
    case InvoiceLook::overdue:
        return &l10n::vornaInvoiceStateOverdue;
    case InvoiceLook::paid:
        return &l10n::vornaInvoiceStatePaid;
    case InvoiceLook::partlyPaid:
        return &l10n::vornaInvoiceStatePartlyPaid;
    case InvoiceLook::carried:
        return &l10n::vornaInvoiceStateCarried;
    case InvoiceLook::cancelled:
        return &l10n::vornaInvoiceStateVoid;
    case InvoiceLook::writtenOff:
        return &l10n::vornaInvoiceStateWrittenOff;
    case InvoiceLook::unpaid:
        break;
    }
    return &l10n::vornaInvoiceStateIssued;
}

InvoiceStateLook invoiceStateStyle(const QWidget *context, const VornaInvoiceModel &invoice)
{
    const VornaTheme &theme = VornaTheme::of(context);
    // The accent colours are the starting point, and partly paid and unpaid invoices keep them.
    InvoiceStateLook look{theme.accentTint, theme.accentDeep,
                          invoiceStateLabel(invoice).read(context).value_or(QString())};
    switch (invoiceLookOf(invoice)) {
    case InvoiceLook::overdue:
        look.background = theme.dangerTint;
        look.text = theme.danger;
        break;
    case InvoiceLook::paid: {
        const QColor success = successColor(context);
        look.background = withOpacity(success, kInvoicePaidWash);
        look.text = success;
        break;
    }
    case InvoiceLook::carried:
    case InvoiceLook::cancelled:
    case InvoiceLook::writtenOff:
        look.background = theme.surfaceMuted;
        look.text = theme.textSecondary;
        break;
    case InvoiceLook::partlyPaid:
    case InvoiceLook::unpaid:
        break;
    }
    // The paid wash is translucent, so it is first laid over the surface to get the solid colour
    // the eye sees. The text colour must be tested against that result, not against the wash,
    // which is why the ground is worked out first.
    const QColor ground = composeOver(look.background, theme.surface);
    look.background = ground;
    look.text = readableOn(look.text, ground, theme.textContrast);
    return look;
}

InvoiceStateChip::InvoiceStateChip(QWidget *parent)
    : WrappedLabelWidget(parent)
{
}

void InvoiceStateChip::setInvoice(const VornaInvoiceModel &invoice)
{
    m_invoice = invoice;
    readTextKeys();
}

void InvoiceStateChip::readTextKeys()
{
    // If no text can be read yet, the previous label stays.
    if (const std::optional<QString> text = invoiceStateLabel(m_invoice).read(this))
        m_label = *text;
    setAccessibleName(m_label);
    // A new label can change the chip's size, so the layout is told; the repaint is asked for as
    // well, since two states may differ in colour alone.
    updateGeometry();
    update();
}

// across counts both sides together, 2 × 10 = 20 pixels. The theme colour serves only to build the
// style the font comes from; paintEvent() draws with the look's own text colour.
WrappedLabelBox InvoiceStateChip::labelBox() const
{
    return {.text = m_label,
            .font = fontOf(xsSemibold(theme().textPrimary)),
            .across = 2.0 * kInvoiceChipPaddingX,
            .down = kInvoiceChipPaddingY};
}

void InvoiceStateChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const InvoiceStateLook look = invoiceStateStyle(this, m_invoice);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.background);
    const QRectF box = rect();
    const WrappedLabelBox label = labelBox();
    // A capsule on one line; wrapped, rounded as much as one line would be.
    const qreal radius = std::min(box.height(), qreal(heightForWidth(label.naturalWidth()))) / 2;
    // If one line needs a height of 20 and the chip has wrapped to 34, the smaller value gives a
    // radius of 10; half of 34 would round the corners more than on a chip with one line.
    painter.drawRoundedRect(box, radius, radius);
    // The capsule was drawn without a pen, so one has to be set before the text.
    painter.setPen(look.text);
    drawCentredWordWrapped(painter, look.label, fontOf(xsSemibold(look.text)),
                           {qreal(kInvoiceChipPaddingX), 0}, label.labelWidth(width()),
                           box.height(), labelPitch(label.font, look.label));
}

}  // namespace vorna
