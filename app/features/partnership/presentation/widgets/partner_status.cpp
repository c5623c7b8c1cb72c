/*
 * Shows how far one sent partner request has come. The constructor lays out the badge, texts,
 * steps, contact card and button once from the lead, which stays fixed afterwards. Wording is kept
 * apart in readTexts, which fills the empty text widgets at the end of construction and again when
 * the language changes. Pressing the button runs the callback given by the creator.
 */
#include "partner_status.h"

#include "partner_contact_card.h"
#include "partner_step.h"

#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPartnerBadgeSize = 72;
constexpr int kPartnerBadgeIcon = 36;

// The round badge at the top: a phone once the platform has called, a check before.
class PartnerBadge final : public KitWidget
{
public:
    PartnerBadge(bool contacted, QWidget *parent)
        : KitWidget(parent)
        , m_contacted(contacted)
    {
        // The square size is what makes the ellipse drawn over rect() a circle.
        setFixedSize(kPartnerBadgeSize, kPartnerBadgeSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &colors = theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.primaryTint);
        painter.drawEllipse(QRectF(rect()));
        paintVornaIcon(painter, QRectF(rect()),
                       {m_contacted ? QStringLiteral("phone_in_talk") : QStringLiteral("check")},
                       kPartnerBadgeIcon, colors.primaryOnSurface);
    }

private:
    bool m_contacted;
};

}  // namespace

// The contact card reads m_lead.contactPhone, not the parameter, because lead has already been
// moved from by then. This relies on m_lead being declared before m_contact.
PartnerStatus::PartnerStatus(PartnershipLead lead, QString accountPhone,
                             std::function<void()> onUpdate, QWidget *parent)
    : QWidget(parent)
    , m_lead(std::move(lead))
    , m_onUpdate(std::move(onUpdate))
    , m_title(new KitText({}))
    , m_subtitle(new KitText({}))
    , m_contact(new PartnerContactCard(m_lead.contactPhone, accountPhone, this))
    , m_update(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(new PartnerBadge(m_lead.isContacted(), this), 0, Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    // Decided once, since the lead does not change. It comes after addWidget has given the text a
    // parent: a parentless widget made visible would open as a window of its own.
    m_subtitle->setVisible(!subtitle().isEmpty());

    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    // The first step is done by the mere existence of the request. A lead that is seen but not
    // contacted gives true, true, false.
    const bool done[] = {true, m_lead.isSeen(), m_lead.isContacted()};
    for (int index = 0; index < 3; ++index) {
        // Index 2 is the last step, so it gets no line below it.
        auto *step = new PartnerStep(done[index], index == 2);
        m_steps.push_back(step);
        card->addWidget(step);
    }
    column->addWidget(card);
    column->addWidget(m_contact);
    column->addWidget(m_update);
    column->addStretch(1);
    readTexts();
}

QString PartnerStatus::title() const
{
    return m_title->text();
}

QString PartnerStatus::subtitle() const
{
    return !m_lead.shopName.isEmpty() ? m_lead.shopName : m_lead.areaLabel;
}

// Needs m_steps to hold its three entries in the order sent, seen, contacted, so the constructor
// calls it only after the loop.
void PartnerStatus::readTexts()
{
    m_title->setArgs({.text = m_lead.isContacted() ? l10n::partnerContactedTitle(this)
                                                   : l10n::partnerReceivedTitle(this),
                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                      .alignment = Qt::AlignHCenter});
    m_subtitle->setArgs({.text = subtitle(),
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignHCenter});
    m_steps[0]->setLabel(l10n::partnerStepSent(this));
    m_steps[1]->setLabel(l10n::partnerStepSeen(this));
    m_steps[2]->setLabel(l10n::partnerStepContacted(this));
    // The callback is copied, not moved, because a later language change sets the button's
    // arguments again.
    m_update->setArgs({.label = l10n::partnerUpdateDetailsBtn(this),
                       .variant = CusButtonVariant::primary,
                       .onPressed = m_onUpdate});
}

void PartnerStatus::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
