/*
 * Shows an order's receipt card above a share and a download button, and turns the card into a PNG
 * for the share service. A press on either button runs withCapturedFile, which marks the page
 * busy, has renderInvoiceFile draw the card on screen into a file, and waits for the sharing to
 * end. The card is replaced whole on a change of language or look, while the bar and the buttons
 * stay and only get new labels. So m_card may point to a different widget after any such change
 * and should be read afresh.
 */
#include "invoice_page.h"

#include "widget/invoice_receipt_card.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/frame/button_pair.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/openers/share_helper.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kInvoiceMaxWidth = 400;
constexpr int kInvoiceFlame = 24;

}  // namespace

InvoicePage::InvoicePage(OrderV2Model order, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_card(nullptr)
    , m_share(nullptr)
    , m_download(nullptr)
    , m_flame(nullptr)
    , m_box(nullptr)
    , m_bar(new VornaAppBar(l10n::reportTabInvoice(this)))
{
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    auto *column = new QVBoxLayout;
    column->setSpacing(Spacing::s12);
    centre->addStretch(1);
    // The weight of 1000 against 1 on each side gives the column nearly all the width of a narrow
    // window; kInvoiceMaxWidth bounds the box inside it.
    centre->addLayout(column, 1000);
    centre->addStretch(1);
    auto *columnBox = new QWidget;
    columnBox->setMaximumWidth(kInvoiceMaxWidth);
    auto *boxLayout = new QVBoxLayout(columnBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(Spacing::s12);
    column->addWidget(columnBox);
    column->addStretch(1);

    // buildCard inserts into m_box, so this has to be set before the call.
    m_box = boxLayout;
    buildCard();
    // Both buttons share one action: saving and sharing differ only in label and glyph.
    const auto action = [this] { launch(withCapturedFile()); };
    m_share = new CusButton({.label = l10n::shareReceipt(this),
                             .glyph = {.name = QStringLiteral("share")},
                             .variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = action});
    m_download = new CusButton({.label = l10n::downloadReceipt(this),
                                .glyph = {.name = QStringLiteral("download")},
                                .variant = CusButtonVariant::secondary,
                                .outlined = true,
                                .onPressed = action});
    boxLayout->addWidget(new ButtonPair(m_share, m_download));
    m_flame = new IgnitingFlame(kInvoiceFlame);
    m_flame->hide();
    boxLayout->addWidget(m_flame, 0, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = m_bar, .body = VornaScaffold::scrollingBody(content)}));
    onAppearanceChange(this, [this] { buildCard(); });
}

InvoicePage::~InvoicePage() = default;

void InvoicePage::buildCard()
{
    // The card bakes its texts and colours: a new language or look draws it anew.
    if (m_card) {
        m_box->removeWidget(m_card);
        // deleteLater leaves the old card alive until the event loop runs again, so it is hidden
        // at once to keep it from showing beside the new one.
        m_card->hide();
        m_card->deleteLater();
    }
    m_card = new InvoiceReceiptCard(m_order, this);
    // Index 0 keeps the card above the buttons, also when it is replaced later.
    m_box->insertWidget(0, m_card);
}

void InvoicePage::readTexts()
{
    m_bar->setTitle(l10n::reportTabInvoice(this));
    for (const auto &[button, label] : {std::pair{m_share, l10n::shareReceipt(this)},
                                        std::pair{m_download, l10n::downloadReceipt(this)}}) {
        // The arguments are read back and changed in one field, so the glyph, the handler and a
        // disabled state set by setBusy are kept.
        CusButton::Args args = button->args();
        args.label = label;
        button->setArgs(std::move(args));
    }
}

void InvoicePage::changeEvent(QEvent *event)
{
    // m_box stays null until the constructor has made the layout, so an earlier language event
    // skips the rebuild.
    if (event->type() == QEvent::LanguageChange && m_box) {
        buildCard();
        readTexts();
    }
    QWidget::changeEvent(event);
}

QString InvoicePage::invoiceFileName(const QString &orderNumber)
{
    // For example "AB/12-7" gives "vorna_invoice_AB12-7.png", and an empty number gives
    // "vorna_invoice_.png".
    QString safe;
    for (const QChar c : orderNumber) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            safe += c;
    }
    return QStringLiteral("vorna_invoice_") + safe + QStringLiteral(".png");
}

std::optional<QString> InvoicePage::renderInvoiceFile() const
{
    if (!m_card || !m_card->isVisible() || m_card->size().isEmpty())
        return std::nullopt;
    // The card as drawn, on its own white, at the picture's pixel ratio.
    QImage image(m_card->size() * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the card paints in its own coordinates and comes out 2.5 times as fine:
    // a card of 400 by 600 fills 1000 by 1500 pixels.
    image.setDevicePixelRatio(kPixelRatio);
    // A new QImage holds undefined pixels. Cleared to transparent, it stays see-through wherever
    // the card does not paint, and render is not asked to draw the window background.
    image.fill(Qt::transparent);
    m_card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    const QString path = QDir(QDir::tempPath()).filePath(invoiceFileName(m_order.orderNumber));
    // QSaveFile puts the file in place only on commit, so a failed write leaves an earlier picture
    // of the same order as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    return path;
}

QCoro::Task<void> InvoicePage::withCapturedFile()
{
    if (m_busy)
        co_return;
    // The page can be destroyed while the share service is still open; the wait therefore goes
    // through owner.
    const Owner owner(this);
    setBusy(true);
    bool failed = false;
    try {
        const std::optional<QString> file = renderInvoiceFile();
        if (!file)
            throw std::runtime_error("captureFailed");
        auto sharing = ShareHelper::shareFiles({*file});
        co_await owner.call(std::move(sharing));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Any other failure, a missing picture included, ends in the same message, and
        // setBusy(false) below is still reached.
        failed = true;
    }
    if (failed)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    setBusy(false);
}

void InvoicePage::setBusy(bool busy)
{
    // One flag covers both buttons, so a share and a download never run at the same time on one
    // page.
    m_busy = busy;
    m_share->setArgs([&] {
        CusButton::Args args = m_share->args();
        args.disabled = busy;
        return args;
    }());
    m_download->setArgs([&] {
        CusButton::Args args = m_download->args();
        args.disabled = busy;
        return args;
    }());
    m_flame->setVisible(busy);
}

}  // namespace vorna
