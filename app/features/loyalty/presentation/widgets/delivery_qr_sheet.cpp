#include "delivery_qr_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/qr_code_view.h"
#include "core/text/text_look.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal kDeliveryQrShareOfWidth = 0.55;
constexpr int kDeliveryQrMinSide = 160;
constexpr int kDeliveryQrMaxSide = 260;
constexpr qreal kDeliveryCodeGapShare = 0.025;
constexpr qreal kDeliveryLineGapShare = 0.008;
constexpr qreal kDeliveryCodeSpacing = 6;

KitText *deliveryLine(QWidget *parent, TextKey key, TextLook look, qreal letterSpacing = 0)
{
    return new KitText({.key = std::move(key),
                        .style = look,
                        .alignment = Qt::AlignHCenter,
                        .letterSpacing = letterSpacing},
                       parent);
}

}  // namespace

DeliveryQrSheet::DeliveryQrSheet(QString orderId, DeliveryQrRepository repository, QWidget *parent)
    : CredentialSheet(&l10n::showDeliveryQrButton, &l10n::deliveryQrHint, parent)
    , m_orderId(std::move(orderId))
    , m_repository(std::move(repository))
{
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
    return std::clamp(int(std::lround(windowWidth * kDeliveryQrShareOfWidth)), kDeliveryQrMinSide,
                      kDeliveryQrMaxSide);
}

QCoro::Task<void> DeliveryQrSheet::load()
{
    const Owner owner(this);
    const DeliveryQrRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<DeliveryCredential> fetch = repository.getQrToken(m_orderId);
    Outcome<DeliveryCredential> credential = co_await owner.attempt(asApiFailure(std::move(fetch)));
    if (closing())
        co_return;
    if (!credential)
        co_return showError();
    m_credential = std::move(credential).value();
    showLoaded();
}

void DeliveryQrSheet::showLoaded()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_qr = new QrCodeView(m_credential->token, qrSide(windowWidth()), body);
    column->addWidget(m_qr, 0, Qt::AlignHCenter);
    m_code = nullptr;
    if (!m_credential->code.isEmpty()) {
        const int lineGap = int(std::lround(windowHeight() * kDeliveryLineGapShare));
        column->addSpacing(int(std::lround(windowHeight() * kDeliveryCodeGapShare)));
        column->addWidget(deliveryLine(body, &l10n::deliveryCodeLabel,
                                       TextLook{TextStyleName::smMedium, ColorRole::textSecondary}));
        column->addSpacing(lineGap);
        m_code = deliveryLine(body, {}, TextLook{TextStyleName::xl_1Semibold, ColorRole::textPrimary},
                              kDeliveryCodeSpacing);
        m_code->setText(m_credential->code);
        column->addWidget(m_code);
        column->addSpacing(lineGap);
        column->addWidget(deliveryLine(body, &l10n::deliveryCodeHint,
                                       TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}));
    }
    showBody(body);
}

void DeliveryQrSheet::windowResized()
{
    if (m_qr)
        m_qr->setSide(qrSide(windowWidth()));
}

}  // namespace vorna
