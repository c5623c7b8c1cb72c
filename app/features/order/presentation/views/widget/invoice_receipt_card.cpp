/*
 * Builds an order's receipt as a column of widgets on a white rounded sheet. The constructor does
 * all the work from top to bottom: dealer header, invoice number and customer, goods, fees, total,
 * payment and terms. The goods and fee sections come from two filters over the same order lines.
 * Text colours are fixed or adjusted for contrast against white instead of following the theme's
 * surface, because paintEvent() paints white in every theme. Nothing is updated later, so a
 * changed order needs a new card.
 */
#include "invoice_receipt_card.h"

#include "features/order/api/order_status_v2.h"
#include "features/order/api/order_texts.h"

#include "core/bloc/media_settings.h"
#include "core/format/format_to_locale.h"
#include "core/frame/image_builder.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/label_value_row.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kInvoicePadding = Spacing::s20;
constexpr int kInvoiceLogo = 52;
constexpr qreal kInvoiceLogoRadius = Radius::r8;
constexpr qreal kInvoiceCardRadius = Radius::r12;
constexpr qreal kInvoiceRowSize = 16;
constexpr qreal kInvoiceRowHeight = 1.5;
constexpr qreal kInvoiceSideBySideScale = 1.5;

// Fixed palette colours, not theme roles: a dark theme's light text would vanish on the white
// sheet.
const QColor kInvoiceInk = VornaColors::gray900;
const QColor kInvoiceGrey = VornaColors::gray600;
const QColor kInvoiceMuted = VornaColors::gray500;

KitText *invoiceText(const QString &text, TextStyle style)
{
    // The style function ignores the theme it is given and returns the captured style, so a theme
    // change leaves the receipt's text colours as they are.
    return new KitText({.text = text, .style = [style](const VornaTheme &) { return style; }});
}

// A one-pixel rule in the theme's divider colour, with room above and below.
class InvoiceDivider final : public QWidget
{
public:
    // The rule's own pixel plus equal room on both sides; paintEvent() draws it right after the
    // upper room.
    InvoiceDivider() { setFixedHeight(1 + 2 * Spacing::s12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(0, Spacing::s12, width(), 1), VornaTheme::of(this).divider);
    }
};

// Starts from the medium style and replaces its size and line height, so goods and fee rows share
// one measure and differ only in colour.
TextStyle invoiceRowStyle(const QColor &color)
{
    TextStyle style = mdRegular(color);
    style.size = kInvoiceRowSize;
    style.height = kInvoiceRowHeight;
    return style;
}

}  // namespace

// The exact complement of feeRows(): each line lands in one of the two, in the order's sequence. A
// kind neither function knows counts as goods. A new fee kind has to be added to both, or its line
// would be printed twice or not at all.
std::vector<OrderLineModel> InvoiceReceiptCard::goodsRows(const OrderV2Model &order)
{
    std::vector<OrderLineModel> rows;
    for (const OrderLineModel &line : order.lines) {
        if (line.kind != u"delivery_fee" && line.kind != u"exchange_fee")
            rows.push_back(line);
    }
    return rows;
}

std::vector<OrderLineModel> InvoiceReceiptCard::feeRows(const OrderV2Model &order)
{
    std::vector<OrderLineModel> rows;
    for (const OrderLineModel &line : order.lines) {
        if (line.kind == u"delivery_fee" || line.kind == u"exchange_fee")
            rows.push_back(line);
    }
    return rows;
}

InvoiceReceiptCard::InvoiceReceiptCard(OrderV2Model order, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kInvoicePadding, kInvoicePadding, kInvoicePadding, kInvoicePadding);
    column->setSpacing(Spacing::s4);
    // The receipt's lightest grey on its white paper, at the theme's ratio.
    const QColor muted =
        readableOn(kInvoiceMuted, VornaColors::white, VornaTheme::of(parent).textContrast);

    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s12);
    // A reference into the order parameter, which the constructor owns by value, so it holds until
    // the constructor ends.
    const std::optional<OrderContactInfoModel> &dealer = order.dealerContact;
    auto *storefront =
        new KitGlyph({.name = QStringLiteral("storefront")}, IconSize::s24, ColorRole::textMuted);
    // The receipt is white paper in every look.
    storefront->setGround(ColorRole::white);
    auto *logo = new ImageBuilder({.url = dealer && dealer->logoUrl ? *dealer->logoUrl : QString(),
                                   .width = kInvoiceLogo,
                                   .height = kInvoiceLogo,
                                   .fit = ImageFit::cover,
                                   .borderRadius = kInvoiceLogoRadius,
                                   .errorWidget = storefront});
    logo->setObjectName(QStringLiteral("invoiceLogo"));
    logo->setFixedSize(kInvoiceLogo, kInvoiceLogo);
    // Aligned to the top so the logo stays beside the dealer's name when the address wraps and the
    // column grows taller.
    header->addWidget(logo, 0, Qt::AlignTop);
    auto *dealerColumn = new QVBoxLayout;
    dealerColumn->setSpacing(Spacing::s2);
    dealerColumn->addWidget(invoiceText(order.dealerNameSnapshot, mdSemibold(kInvoiceInk)));
    if (dealer) {
        if (!dealer->address.isEmpty())
            dealerColumn->addWidget(invoiceText(dealer->address, xsRegular(kInvoiceGrey)));
        // Empty parts are left out before joining, so a dealer with only a phone number gets no
        // stray separator, and one with neither gets no line.
        QStringList reach;
        for (const QString &part : {dealer->phone, dealer->email}) {
            if (!part.isEmpty())
                reach << part;
        }
        if (!reach.isEmpty())
            dealerColumn->addWidget(
                invoiceText(reach.join(QStringLiteral(" · ")), xsRegular(kInvoiceGrey)));
    }
    // The stretch gives the dealer's texts all the width the logo leaves.
    header->addLayout(dealerColumn, 1);
    column->addLayout(header);
    column->addWidget(new InvoiceDivider);

    // Label and value side by side; at large text each on a line of its own.
    const bool stacked = MediaSettings::of(parent).textScale > kInvoiceSideBySideScale;
    // Adds one row to the column at the point of the call, so the order of calls is the order on
    // the receipt. An empty end text adds no widget.
    const auto labelled = [&](const QString &label, const QString &value, const QString &end) {
        auto *row = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        row->setSpacing(Spacing::s4);
        row->addWidget(invoiceText(label, xsRegular(kInvoiceGrey)));
        // The stretch lets the value take the free width, which pushes the end text to the right
        // edge when side by side.
        row->addWidget(invoiceText(value, xsSemibold(kInvoiceInk)), 1);
        if (!end.isEmpty())
            row->addWidget(invoiceText(end, xsRegular(kInvoiceGrey)));
        column->addLayout(row);
    };
    labelled(l10n::invoiceNoLbl(this), order.orderNumber,
             order.placedAt ? formatInKathmandu(*order.placedAt, QStringLiteral("dd MMM, HH:mm"))
                            : QString());
    labelled(l10n::billToLbl(this), order.contact.name, QString());
    column->addWidget(new InvoiceDivider);

    // Uses the same row widget as the lines below, so the headings stand over the descriptions and
    // amounts they name.
    column->addWidget(new LabelValueRow({.label = l10n::descriptionLbl(this).toUpper(),
                                         .value = l10n::subtotalLabel(this).toUpper(),
                                         .labelStyle = xsSemibold(muted),
                                         .valueStyle = xsSemibold(muted)}));
    for (const OrderLineModel &line : goodsRows(order)) {
        column->addWidget(new LabelValueRow({.label = orderLineSummary(this, line),
                                             .value = npr(this, double(line.lineTotal)),
                                             .labelStyle = invoiceRowStyle(kInvoiceInk),
                                             .valueStyle = invoiceRowStyle(kInvoiceInk)}));
    }
    column->addWidget(new InvoiceDivider);
    for (const OrderLineModel &line : feeRows(order)) {
        column->addWidget(new LabelValueRow({.label = orderLineKindLabel(this, line.kind),
                                             .value = npr(this, double(line.lineTotal)),
                                             .labelStyle = invoiceRowStyle(kInvoiceGrey),
                                             .valueStyle = invoiceRowStyle(kInvoiceGrey)}));
    }
    column->addWidget(new InvoiceDivider);
    // The theme's primary colour is chosen for the theme's own surfaces, so it is adjusted here to
    // stay readable on white.
    const QColor total = readableOn(VornaTheme::of(parent).primary, VornaColors::white,
                                    VornaTheme::of(parent).textContrast);
    // The amount is the order's stored grand total; it is not added up from the rows above.
    column->addWidget(new LabelValueRow({.label = l10n::totalAmount(this),
                                         .value = npr(this, double(order.totals.grandTotal)),
                                         .labelStyle = mdSemibold(kInvoiceInk),
                                         .valueStyle = lgSemibold(total)}));
    column->addWidget(
        new LabelValueRow({.label = l10n::paymentMethod(this) + QStringLiteral(": ") +
                                    orderPaymentMethodLabel(this, order.payment.method),
                           .value = orderStatusV2Label(this, order.status),
                           .labelStyle = xsRegular(kInvoiceGrey),
                           .valueStyle = xsRegular(kInvoiceGrey)}));
    column->addSpacing(Spacing::s8);
    // The terms come last and in the muted grey, as one wrapped text of title and body.
    column->addWidget(
        invoiceText(l10n::authTermsLabel(this) + QStringLiteral(". ") + l10n::termsBody(this),
                    xsRegular(muted)));
}

void InvoiceReceiptCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VornaColors::white);
    // Only the sheet is drawn here; the child widgets paint their contents on top of it. The
    // corners outside the rounding are left unpainted and show what lies behind the card.
    painter.drawRoundedRect(QRectF(rect()), kInvoiceCardRadius, kInvoiceCardRadius);
}

}  // namespace vorna
