#include "delivery_qr_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/qr_code_view.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal kQrShareOfWidth = 0.55;
constexpr int kQrMinSide = 160;
constexpr int kQrMaxSide = 260;
constexpr qreal kQrCodeGapShare = 0.025;
constexpr qreal kQrLineGapShare = 0.008;
constexpr qreal kQrCodeSpacing = 6;
constexpr qreal kQrLoaderSize = 28;
const QString kSomethingWentWrong = QStringLiteral("somethingWentWrong");

KitText *centredText(QWidget *parent, std::function<TextStyle(const VornaTheme &)> style,
                     qreal letterSpacing = 0)
{
    return new KitText(
        {.style = std::move(style), .alignment = Qt::AlignHCenter, .letterSpacing = letterSpacing},
        parent);
}

}  // namespace

DeliveryQrSheet::DeliveryQrSheet(QString orderId, DeliveryQrRepository repository, QWidget *parent)
    : KitWidget(parent)
    , m_orderId(std::move(orderId))
    , m_repository(std::move(repository))
    , m_scroll(new QScrollArea(this))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(Spacing::s20, Spacing::s8, Spacing::s20, Spacing::s20);
    m_column->setSpacing(Spacing::s8);
    m_title = centredText(content, TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary});
    m_hint = centredText(content, TextLook{TextStyleName::smRegular, ColorRole::textSecondary});
    m_column->addWidget(m_title);
    m_column->addWidget(m_hint);
    m_column->addSpacing(Spacing::s16);
    m_body = new IgnitingFlame(kQrLoaderSize);
    m_column->addWidget(m_body, 0, Qt::AlignHCenter);
    m_column->addStretch();
    m_scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    readTexts();
    launch(load());
}

VornaSheet *DeliveryQrSheet::open(QWidget *context, const QString &orderId)
{
    return VornaSheet::open(context,
                            [orderId](VornaSheet &sheet) {
                                return new DeliveryQrSheet(orderId, DeliveryQrRepository(), &sheet);
                            },
                            {.showDragHandle = true});
}

int DeliveryQrSheet::qrSide(int windowWidth)
{
    return std::clamp(int(std::lround(windowWidth * kQrShareOfWidth)), kQrMinSide, kQrMaxSide);
}

QCoro::Task<void> DeliveryQrSheet::load()
{
    const Owner owner(this);
    try {
        QCoro::Task<DeliveryCredential> fetch = m_repository.getQrToken(m_orderId);
        DeliveryCredential credential = co_await owner.call(std::move(fetch));
        if (closing())
            co_return;
        m_credential = std::move(credential);
        showLoaded();
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Whatever went wrong, the sheet says the same: the server's code is not shown here.
        if (!closing())
            showError();
    }
}

void DeliveryQrSheet::clearBody()
{
    if (m_body) {
        m_column->removeWidget(m_body);
        delete m_body;
    }
    m_body = nullptr;
    m_qr = nullptr;
    m_codeLabel = m_code = m_codeHint = m_error = nullptr;
}

bool DeliveryQrSheet::closing() const
{
    const VornaSheet *sheet = VornaSheet::enclosing(this);
    return sheet && sheet->isClosed();
}

int DeliveryQrSheet::windowHeight() const
{
    return window() ? window()->height() : height();
}

void DeliveryQrSheet::showLoaded()
{
    clearBody();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_qr =
        new QrCodeView(m_credential->token, qrSide(window() ? window()->width() : width()), body);
    column->addWidget(m_qr, 0, Qt::AlignHCenter);
    if (!m_credential->code.isEmpty()) {
        const int lineGap = int(std::lround(windowHeight() * kQrLineGapShare));
        column->addSpacing(int(std::lround(windowHeight() * kQrCodeGapShare)));
        m_codeLabel =
            centredText(body, TextLook{TextStyleName::smMedium, ColorRole::textSecondary});
        m_code = centredText(body, TextLook{TextStyleName::xl_1Semibold, ColorRole::textPrimary},
                             kQrCodeSpacing);
        m_code->setText(m_credential->code);
        m_codeHint =
            centredText(body, TextLook{TextStyleName::xsRegular, ColorRole::textSecondary});
        column->addWidget(m_codeLabel);
        column->addSpacing(lineGap);
        column->addWidget(m_code);
        column->addSpacing(lineGap);
        column->addWidget(m_codeHint);
    }
    m_body = body;
    m_column->insertWidget(m_column->count() - 1, m_body);
    readTexts();
}

void DeliveryQrSheet::showError()
{
    clearBody();
    m_error = centredText(nullptr, TextLook{TextStyleName::smRegular, ColorRole::danger});
    m_body = m_error;
    m_column->insertWidget(m_column->count() - 1, m_body);
    readTexts();
}

void DeliveryQrSheet::readTexts()
{
    m_title->setText(l10n::showDeliveryQrButton(this));
    m_hint->setText(l10n::deliveryQrHint(this));
    if (m_codeLabel) {
        m_codeLabel->setText(l10n::deliveryCodeLabel(this));
        m_codeHint->setText(l10n::deliveryCodeHint(this));
    }
    if (m_error)
        m_error->setText(messageCode(kSomethingWentWrong, this));
}

void DeliveryQrSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void DeliveryQrSheet::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_qr && window())
        m_qr->setSide(qrSide(window()->width()));
}

}  // namespace vorna
