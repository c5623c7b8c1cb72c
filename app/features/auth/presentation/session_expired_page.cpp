/*
 * Lays out a centred icon, two texts and a button, and leaves the expired session through that
 * button. The constructor builds the widgets empty and readTexts fills them, at first and again on
 * each language change; the button's callback runs logInAgain, which replaces nothing but the
 * route.
 */
#include "session_expired_page.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSessionExpiredIconSize = 64;
constexpr int kSessionExpiredPadding = 24;
constexpr int kSessionExpiredGap = 16;

}  // namespace

SessionExpiredPage::SessionExpiredPage(QWidget *parent)
    : QWidget(parent)
    , m_title(new KitText({}))
    , m_message(new KitText({}))
    , m_button(new CusButton({}))
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kSessionExpiredPadding, kSessionExpiredPadding,
                               kSessionExpiredPadding, kSessionExpiredPadding);
    layout->setSpacing(kSessionExpiredGap);
    // This stretch and the one after the button share the spare height equally, which keeps the
    // group vertically centred.
    layout->addStretch(1);
    layout->addWidget(new KitGlyph(VornaIcon{QStringLiteral("lock_clock")}, kSessionExpiredIconSize,
                                   ColorRole::primaryOnSurface),
                      0, Qt::AlignHCenter);
    // The texts wrap: they may grow past the one line of their size hint.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_button);
    layout->addStretch(1);

    // The column goes into a scrolling body, so the content stays reachable when the window is
    // lower than the texts and button need.
    auto *frame = new VornaScaffold({.body = VornaScaffold::scrollingBody(column)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Called last, once the widgets sit in the layout; until then the texts and the button are
    // blank.
    readTexts();
}

void SessionExpiredPage::readTexts()
{
    m_title->setArgs({.text = l10n::sessionExpiredTitle(this),
                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::primaryOnSurface},
                      .alignment = Qt::AlignHCenter});
    m_message->setArgs({.text = l10n::sessionExpiredMessage(this),
                        .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                        .alignment = Qt::AlignHCenter});
    // setArgs hands over label and callback together, so a call that only renews the label must
    // pass the callback again.
    m_button->setArgs({.label = l10n::logInAgain(this), .onPressed = [this] { logInAgain(); }});
}

void SessionExpiredPage::logInAgain()
{
    // Without a navigator above the page the press does nothing. The false is the language route's
    // argument and selects its first-run mode.
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->go(kLanguageRoute, false);
}

void SessionExpiredPage::changeEvent(QEvent *event)
{
    // The texts are plain strings read once from l10n, so they have to be fetched again when the
    // language changes.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
