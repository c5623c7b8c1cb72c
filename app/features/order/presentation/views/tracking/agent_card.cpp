/*
 * Lays out one delivery agent as a row: a painted avatar, a column of texts and a round call
 * button. The texts are chosen once in the constructor, while the avatar reads its colours from
 * the theme each time it paints. A tap on the button starts a coroutine that hands a "tel:" link
 * to the launcher.
 */
#include "agent_card.h"

#include "tracking_texts.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_icon_button.h"
#include "core/openers/url_launcher.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kAgentAvatarRadius = 20;

// The initials on the tint, hidden from screen readers (the name follows).
class AgentAvatar final : public KitWidget
{
public:
    explicit AgentAvatar(QString initials)
        : m_initials(std::move(initials))
    {
        setFixedSize(int(2 * kAgentAvatarRadius), int(2 * kAgentAvatarRadius));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().primaryTint);
        painter.drawEllipse(QRectF(rect()));
        const TextStyle style =
            smSemibold(readableOn(theme().accent, theme().primaryTint, theme().textContrast));
        painter.setFont(style.font(1));
        // The pen was switched off so that the disc has no outline; it must be set again here
        // because drawText draws with the pen.
        painter.setPen(style.color);
        painter.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
};

// Takes the phone by value so that the coroutine keeps its own copy in its frame after the tap
// handler has returned. The launcher is a local for the same reason: it lives until the awaited
// open has finished.
QCoro::Task<void> callAgent(QWidget *context, QString phone)
{
    const Owner owner(context);
    UrlLauncher launcher;
    auto opening = launcher.open(context, QStringLiteral("tel:") + phone);
    co_await owner.call(std::move(opening));
}

}  // namespace

AgentCard::AgentCard(OrderContactInfoModel contact, QString subtitle, QWidget *parent)
    : TrackingCard(true, parent)
    , m_contact(std::move(contact))
{
    // initials() reads m_contact, which the initialiser list has already filled; the contact
    // parameter has been moved from by now.
    boxLayout()->addWidget(new AgentAvatar(initials()), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    // An empty name is replaced by the role's label in this text only; the avatar gets whatever
    // agentInitials makes of the empty name.
    const QString name = m_contact.name.isEmpty() ? l10n::signInAsRoleAgent(this) : m_contact.name;
    texts->addWidget(new KitText(
        {.text = name, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    texts->addWidget(
        new KitText({.text = m_contact.phone,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    if (!subtitle.isEmpty()) {
        texts->addWidget(
            new KitText({.text = subtitle,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textTertiary}}));
    }
    boxLayout()->addLayout(texts, 1);
    const QString phone = m_contact.phone;
    m_call = new VornaIconButton({.icon = {.name = QStringLiteral("phone")},
                                  .iconSize = IconSize::s18,
                                  .color = ColorRole::accent,
                                  .circle = ColorRole::primary,
                                  .circleSize = 40,
                                  .side = ControlSize::h48,
                                  .label = l10n::call(this),
                                  .onTap = [this, phone] { launch(callAgent(this, phone)); }});
    boxLayout()->addWidget(m_call, 0, Qt::AlignVCenter);
}

QString AgentCard::initials() const
{
    return agentInitials(m_contact.name);
}

}  // namespace vorna
