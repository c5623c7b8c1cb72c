/*
 * Lays a title, a subtitle and a switch on a tinted surface and stacks a save status bar under it.
 * The flag and the save status come in together through show(), while toggles and retries go out
 * through the callbacks in m_args. The card stores neither value itself, so its owner has to call
 * show() again whenever one of them changes. Texts are read once at construction and again when
 * the language or the parent changes.
 */
#include "accepting_orders_card.h"

#include "home_card_surface.h"

#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Used by both the block's fill and ink(), so the text colour is worked out against the same tint
// that is painted.
constexpr qreal kAcceptingTint = 0.12;

}  // namespace

AcceptingOrdersCard::AcceptingOrdersCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_block(new HomeCardSurface({.fill =
                                       [this](const VornaTheme &t) {
                                           // Runs when the block paints, with the theme of that
                                           // moment, so a theme change needs no stored colour to
                                           // be updated.
                                           return lerpColor(t.surface, successColor(this),
                                                            kAcceptingTint);
                                       }},
                                  this))
    , m_title(new KitText({.style = [this](const VornaTheme &t) { return lgSemibold(ink(t)); }}))
    , m_subtitle(new KitText({.style = [this](const VornaTheme &t) { return smRegular(ink(t)); }}))
    , m_switch(new CusAdaptiveSwitch(true,
                                     [this](bool value) {
                                         if (m_args.onToggle)
                                             m_args.onToggle(value);
                                     }))
    , m_status(new SaveStatusBar({}, this))
{
    auto *row = new QHBoxLayout(m_block);
    const int padding = homeCardPadding(parent);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_block);
    column->addWidget(m_status);
    readTexts();
}

void AcceptingOrdersCard::show(bool accepting, SaveStatus status)
{
    m_switch->setValue(accepting);
    // Locks the switch only while a save is running; in the failed state it can be used again,
    // next to the retry.
    m_switch->setDisabled(status == SaveStatus::saving);
    m_status->setArgs({.status = status, .onRetry = [this] {
                           if (m_args.onRetry)
                               m_args.onRetry();
                       }});
}

void AcceptingOrdersCard::readTexts()
{
    // Without localizations the labels are left as they are; the ParentChange event gives the card
    // another try once it is placed in a tree.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::acceptingOrders(this));
    m_subtitle->setText(l10n::acceptingOrdersSubtitle(this));
    m_switch->setAccessibleName(l10n::acceptingOrders(this));
}

void AcceptingOrdersCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    QWidget::changeEvent(event);
}

QColor AcceptingOrdersCard::ink(const VornaTheme &theme) const
{
    // The green on the card's own green tint.
    const QColor card = lerpColor(theme.surface, successColor(this), kAcceptingTint);
    return readableOn(successColor(this), card, theme.textContrast);
}

}  // namespace vorna
