/*
 * Draws an order as a white receipt, on screen and into a PNG, through one shared layout routine.
 * The order is first turned into texts in the widget's language; the routine then either measures
 * them or, given a painter, draws them, so the height found in one pass fits what the next pass
 * draws. The widget measures itself when shown and paints from the same content, while saving
 * repeats both passes on an image of its own. The page is opened through the navigator's receipt
 * route.
 */
#include "order_receipt.h"

#include "features/history/history_routes.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace vorna {

namespace {

constexpr qreal kReceiptPadding = 20;
constexpr qreal kReceiptLabelColumn = 120;
constexpr qreal kReceiptLineGap = 8;

// Holds the one save path chooser that all receipt pages share. It starts as an empty function,
// which tests false, and save() then falls back to the file dialog.
OrderReceiptPage::ChooseSavePath &chooser()
{
    static OrderReceiptPage::ChooseSavePath choose;
    return choose;
}

struct ReceiptRow
{
    QString label;
    QString value;
};

// What the receipt shows, from top to bottom, in the context's language.
struct ReceiptContent
{
    QString title;
    QString number;
    std::vector<ReceiptRow> rows;
    QString date;
};

// Resolves every text at the time of the call, so calling it again after a language change gives
// the new language. Rows whose source field may be empty are left out instead of showing a bare
// label.
ReceiptContent contentOf(const QWidget *context, const Order &order)
{
    ReceiptContent content;
    content.title = l10n::vornaProductNameLbl(context);
    content.number = l10n::receiptTicketLbl(context, order.ticketId);
    auto &rows = content.rows;
    rows.push_back({l10n::deliveryDate(context), order.deliveryDate + QStringLiteral(", ") +
                                                     order.deliveryTime});
    rows.push_back({l10n::deliveryLocation(context), order.deliveryLocation});
    if (!order.phoneNumber.isEmpty())
        rows.push_back({l10n::phoneNumber(context), order.phoneNumber});
    rows.push_back({l10n::receiptCylinderLbl(context), order.cylinderStatus});
    if (!order.cylinderQty.isEmpty())
        rows.push_back({l10n::quantity(context), order.cylinderQty});
    if (!order.totalAmount.isEmpty())
        rows.push_back({l10n::totalAmount(context), l10n::rs(context) + u' ' + order.totalAmount});
    rows.push_back({l10n::receiptStatusLbl(context), order.requestStatus});
    // Only a completed order gets the deliverer and settlement rows. deliveredBy is used only when
    // deliveredByName holds no value; a name that is present but empty drops the row.
    if (order.requestStatus == legacy_status::kCompleted) {
        const QString by = order.deliveredByName.value_or(order.deliveredBy);
        if (!by.isEmpty())
            rows.push_back({l10n::deliveredByLabel(context), by});
        rows.push_back({l10n::claimStagePaid(context), order.settledWithBusiness
                                                           ? l10n::settlementPaid(context)
                                                           : l10n::settlementUnpaid(context)});
    }
    // The day of the business, in Kathmandu.
    content.date = formatInKathmandu(order.date, QStringLiteral("yyyy-MM-dd"));
    return content;
}

// Lays the receipt out at width, painting when painter is given; its height.
qreal layReceipt(const ReceiptContent &content, QPainter *painter, qreal width)
{
    const QFont title = lgSemibold({}).font();
    const QFont label = xsRegular({}).font();
    const QFont value = xsMedium({}).font();
    const QFont small = xs_1Regular({}).font();
    // At the usual width of 360 this leaves 320: 120 for the labels and 200 for the values, which
    // start at x 140.
    const qreal inner = width - 2 * kReceiptPadding;
    qreal y = kReceiptPadding;
    // Measures one text, draws it at the current y when there is a painter, and returns its
    // height. It reads y but never moves it, so a label and its value can be placed side by side
    // before the caller advances.
    const auto text = [&](const QFont &font, const QString &line, qreal x, qreal w, int lines,
                          const QColor &ink) {
        const QFontMetricsF metrics(font);
        QString shown = line;
        // The box is practically endless in height, so only wrapping at w decides how tall the
        // text becomes.
        const QRectF full = metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, line);
        qreal height = full.height();
        // With lines at 3, a text that wraps to five lines is cut to three line spacings. It is
        // shortened one character at a time and measured with the ellipsis attached, because the
        // ellipsis itself can push a word onto another line.
        const qreal cap = metrics.lineSpacing() * lines;
        if (height > cap) {
            height = cap;
            // The last line that fits ends in an ellipsis.
            while (!shown.isEmpty() &&
                   metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap,
                                        shown + QStringLiteral("…"))
                           .height() > cap)
                shown.chop(1);
            shown = shown.trimmed() + QStringLiteral("…");
        }
        // Drawing must not influence the height, or the measured size and the painted receipt
        // would drift apart.
        if (painter) {
            painter->setFont(font);
            painter->setPen(ink);
            painter->drawText(QRectF(x, y, w, height), Qt::TextWordWrap, shown);
        }
        return height;
    };
    y += text(title, content.title, kReceiptPadding, inner, 1, VornaColors::black) + 4;
    y += text(value, content.number, kReceiptPadding, inner, 1, VornaColors::black) +
         kReceiptLineGap;
    const auto divider = [&] {
        if (painter) {
            painter->setPen(QPen(VornaColors::gray500, 1));
            painter->drawLine(QPointF(kReceiptPadding, y), QPointF(width - kReceiptPadding, y));
        }
        y += kReceiptLineGap;
    };
    divider();
    for (const ReceiptRow &row : content.rows) {
        // Label and value start at the same y and the taller one sets the row's height: a one-line
        // label beside a three-line value moves y by three lines plus 4.
        const qreal labelHeight =
            text(label, row.label, kReceiptPadding, kReceiptLabelColumn, 3, VornaColors::black);
        const qreal valueHeight = text(value, row.value, kReceiptPadding + kReceiptLabelColumn,
                                       inner - kReceiptLabelColumn, 3, VornaColors::black);
        y += qMax(labelHeight, valueHeight) + 4;
    }
    // The last row already left 4 below itself, so adding the remaining 4 makes the full gap of 8
    // before the divider.
    y += kReceiptLineGap - 4;
    divider();
    y += text(small, content.date, kReceiptPadding, inner, 1, VornaColors::gray700);
    return y + kReceiptPadding;
}

}  // namespace

QString orderReceiptFileName(const QString &ticketId)
{
    QString safe;
    for (const QChar c : ticketId) {
        // isLetterOrNumber also accepts letters of other scripts, so the limit of 128 keeps the
        // name to ASCII. "12/ab" becomes "12_ab", and the ticket's length stays the same.
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_';
        safe.append(plain ? c : QChar(u'_'));
    }
    return QStringLiteral("vorna_receipt_") + safe + QStringLiteral(".png");
}

OrderReceiptWidget::OrderReceiptWidget(const Order &order, QWidget *parent)
    : QWidget(parent)
    , m_order(order)
{
    // Fixed in both directions, so the layout gives the receipt the size from sizeHint and doesn't
    // stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(order.ticketId);
}

QSize OrderReceiptWidget::sizeHint() const
{
    // Until the first measurement the height is 0 and a square of 360 stands in for it.
    return QSize(kWidth, m_height > 0 ? m_height : kWidth);
}

void OrderReceiptWidget::measure()
{
    m_height = int(std::ceil(layReceipt(contentOf(this, m_order), nullptr, kWidth)));
    // The parent layout reads sizeHint again only after updateGeometry; without it a new height
    // would not take effect.
    updateGeometry();
    update();
}

void OrderReceiptWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    measure();
}

void OrderReceiptWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A hidden receipt skips this, since showEvent measures again anyway.
    if (event->type() == QEvent::LanguageChange && isVisible())
        measure();
}

// Gives the full texts, including any part that the painted receipt cuts off with an ellipsis.
QStringList OrderReceiptWidget::lines() const
{
    const ReceiptContent content = contentOf(this, m_order);
    QStringList lines{content.title, content.number};
    for (const ReceiptRow &row : content.rows)
        lines << row.label + QStringLiteral(": ") + row.value;
    lines << content.date;
    return lines;
}

void OrderReceiptWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), VornaColors::white);
    layReceipt(contentOf(this, m_order), &painter, width());
}

// The receipt is built from m_order, not from the parameter, which has been moved from by then.
// This relies on m_order being declared before m_receipt.
OrderReceiptPage::OrderReceiptPage(Order order, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_receipt(new OrderReceiptWidget(m_order))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s16);
    column->addWidget(m_receipt, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new CusButton({.labelKey = &l10n::cancel,
                                      .variant = CusButtonVariant::secondary,
                                      .onPressed = [this] { VornaNavigator::of(this)->pop(); }}));
    buttons->addWidget(new CusButton({.labelKey = &l10n::receiptSaveBtn,
                                      .glyph = VornaIcon{QStringLiteral("download")},
                                      .onPressed = [this] { save(); }}));
    column->addLayout(buttons);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    // Lets the content grow to the viewport's width, so that the receipt can be centred in it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::receiptTitle)), .body = scroll}));
}

void OrderReceiptPage::setChooseSavePath(ChooseSavePath choose)
{
    chooser() = std::move(choose);
}

// Asks for a path, renders the receipt afresh and writes it, then reports the outcome in a snack.
// A cancelled choice returns false without a message.
bool OrderReceiptPage::save()
{
    const QString folder = [] {
        // The temporary folder is the fallback when the platform names no pictures folder.
        const QString pictures =
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return pictures.isEmpty() ? QDir::tempPath() : pictures;
    }();
    const QString suggested = QDir(folder).filePath(orderReceiptFileName(m_order.ticketId));
    const QString path =
        chooser() ? chooser()(this, suggested)
                  : QFileDialog::getSaveFileName(this, l10n::receiptTitle(this), suggested,
                                                 QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return false;
    // Twice the receipt's size: 720 pixels wide.
    const QSize size(OrderReceiptWidget::kWidth,
                     int(std::ceil(layReceipt(contentOf(this, m_order), nullptr,
                                              OrderReceiptWidget::kWidth))));
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2 the painter still works in units 360 wide while the image holds 720
    // pixels, so the layout needs no scaling of its own.
    image.setDevicePixelRatio(2);
    image.fill(VornaColors::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        layReceipt(contentOf(this, m_order), &painter, size.width());
    }
    // QSaveFile replaces the target only on commit. If opening or encoding fails, commit is not
    // reached and a file already at that path keeps its content.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") &&
                         file.commit();
    if (!written) {
        showSnack(this, l10n::receiptSaveFailed(this), SnackType::error);
        return false;
    }
    showSnack(this, l10n::receiptSavedMsg(this), SnackType::success);
    return true;
}

// The order is taken by value so that the coroutine owns it. With no navigator around context it
// completes at once and opens nothing.
QCoro::Task<void> shareOrderReceipt(QWidget *context, Order order)
{
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        co_return;
    co_await navigator->push(kOrderReceiptRoute, std::move(order));
}

}  // namespace vorna
