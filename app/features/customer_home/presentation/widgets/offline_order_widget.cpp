/*
 * Draws a home card that offers ordering by text message and carries out the sending. The
 * constructor lays out a title row, an info row and the button once, and readTexts() fills in
 * their words, again on each language change. A tap starts sendSms(), which takes the message and
 * phone from m_args at that moment, tries a link with the text, then one without it, and at last
 * falls back to the clipboard and a snack.
 */
#include "offline_order_widget.h"

#include "features/partnership/api/partner_icon_chip.h"

#include "features/customer_home/domain/offline_order_message.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/openers/link_scope.h"
#include "core/text/cus_text_style.h"
#include "core/theme/elevation.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace vorna {

namespace {

constexpr qreal kOfflineCardTint = 0.08;

}  // namespace

OfflineOrderWidget::OfflineOrderWidget(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_title(new KitText({}))
    , m_info(new KitText({}))
    , m_send(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    // The header has no parent widget while it is filled; addLayout() below hands its widgets to
    // this card, which then owns them.
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s12);
    header->addWidget(new PartnerIconChip({QStringLiteral("wifi_off")}));
    header->addWidget(m_title, 1);
    column->addLayout(header);
    auto *info = new QHBoxLayout;
    info->setSpacing(Spacing::s8);
    info->addWidget(new KitGlyph({QStringLiteral("info")}, IconSize::s18, ColorRole::textSecondary),
                    0, Qt::AlignTop);
    info->addWidget(m_info, 1);
    column->addLayout(info);
    column->addWidget(m_send);
    readTexts();
}

// Nothing on screen is built from Args, so storing them is enough: the next call to message() or
// sendSms() reads the new values.
void OfflineOrderWidget::setArgs(Args args)
{
    m_args = std::move(args);
}

QString OfflineOrderWidget::message() const
{
    // Calling an empty std::function would throw, so an unset callback gives a default
    // AddressState instead.
    const AddressState address = m_args.currentAddress ? m_args.currentAddress() : AddressState{};
    return offlineOrderMessage(m_args.locationLabel, m_args.coordinateText, address,
                               offlineOrderMapSite());
}

void OfflineOrderWidget::readTexts()
{
    m_title->setArgs({.text = l10n::offlineOrderAvailable(this),
                      .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    m_info->setArgs({.text = l10n::offlineOrderMessage(this),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    m_send->setArgs({.label = l10n::sendSMSOrder(this),
                     .glyph = {QStringLiteral("sms")},
                     .variant = CusButtonVariant::primary,
                     .onPressed = [this] { launch(sendSms()); }});
}

QCoro::Task<void> OfflineOrderWidget::sendSms()
{
    const Owner owner(this);
    // Text and phone are copied before the first await, so a setArgs() during the launch can't mix
    // two orders: both links, the clipboard and the snack use the same pair.
    const QString text = message();
    const QString recipient = m_args.phone;
    std::exception_ptr failure;
    try {
        QString withBody = smsLink(recipient, &text);
        QCoro::Task<bool> opening =
            launchLink(std::move(withBody), LaunchMode::platformDefault, LinkScope::sms());
        const bool opened = co_await owner.call(std::move(opening));
        if (opened)
            co_return;
        // Reached only when the first launch answered false; an exception skips this second try
        // and goes to the handlers below.
        QString bare = smsLink(recipient);
        QCoro::Task<bool> openingBare =
            launchLink(std::move(bare), LaunchMode::platformDefault, LinkScope::sms());
        const bool openedBare = co_await owner.call(std::move(openingBare));
        if (openedBare)
            co_return;
        // No messaging application: the message waits on the clipboard for any other one.
        QGuiApplication::clipboard()->setText(text);
        showSnack(this,
                  l10n::smsCouldNotOpenCall(this, recipient) + u'\n' +
                      l10n::smsMessageCopiedNote(this),
                  SnackType::error);
    } catch (const OwnerGone &) {
        // This handler must stay ahead of the catch-all, or the code would go on to showSnack()
        // with a widget that is gone.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Still null when the clipboard path ran to its end, so that path shows its own snack and not
    // this one too.
    if (failure)
        showSnack(this, l10n::smsOpenError(this, errorCodeOf(failure)), SnackType::error);
}

void OfflineOrderWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void OfflineOrderWidget::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra pixel at the bottom makes room for the shadow: in a card 100 high the box runs
    // from 1 to 98 and the shadow from 2 to 99.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    // A light shadow one pixel down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Elevation::shadow(Elevation::resting));
    painter.drawRoundedRect(box.translated(0, 1), Radius::r16, Radius::r16);
    // The surface with a soft wash of the primary into the accent.
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, Radius::r16, Radius::r16);
    QColor from = colors.primary;
    from.setAlphaF(kOfflineCardTint);
    QColor to = colors.accent;
    // Both ends of the wash are nearly transparent, so the opaque look has to come from the
    // surface painted before it.
    to.setAlphaF(kOfflineCardTint);
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0, from);
    wash.setColorAt(1, to);
    painter.setBrush(wash);
    // The pen is off until this last pass, so the border is drawn once, on top of the wash.
    painter.setPen(QPen(colors.border, 1));
    painter.drawRoundedRect(box, Radius::r16, Radius::r16);
}

}  // namespace vorna
