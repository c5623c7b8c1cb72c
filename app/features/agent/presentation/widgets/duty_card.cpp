/*
 * Turns a duty state into what the card displays: a switch with texts and a status bar, or an
 * error notice in place of the card. A tap on the switch or on retry goes only to the callback;
 * the texts and tint change when show() is handed the next state. That state is kept so the texts
 * can be rebuilt in a new language.
 */
#include "duty_card.h"

#include "core/frame/save_status_bar.h"
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kDutyCardRadius = 14;

// The card's surface: the primary tint while on duty, the plain surface while off.
class DutyCardSurface final : public QWidget
{
public:
    // The flag is read through the pointer at each paint, so whoever changes it has to call
    // update() afterwards.
    explicit DutyCardSurface(const bool *on, QWidget *parent)
        : QWidget(parent)
        , m_on(on)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &theme = VornaTheme::of(this);
        painter.setPen(QPen(*m_on ? theme.primaryOnSurface : theme.border, 1));
        painter.setBrush(*m_on ? theme.primaryTint : theme.surface);
        // Moving in half a pixel on each side keeps the 1 wide border inside the widget, where it
        // would otherwise be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDutyCardRadius,
                                kDutyCardRadius);
    }

private:
    const bool *m_on;
};

}  // namespace

DutyCard::DutyCard(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_card(new DutyCardSurface(&m_shownOn, this))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }},
                          m_card))
    , m_subtitle(new KitText(
          {.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}, m_card))
    , m_switch(new CusAdaptiveSwitch(
          true,
          [this](bool value) {
              if (m_args.onToggle)
                  m_args.onToggle(value);
          },
          true, m_card))
    , m_notice(
          new KitText({.style = [](const VornaTheme &t) { return smRegular(t.danger); }}, this))
    , m_status(new SaveStatusBar({}, this))
{
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(16, 14, 16, 14);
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
    column->addWidget(m_card);
    column->addWidget(m_notice);
    column->addWidget(m_status);
    // When localizations can already be found, this shows the initial state, with the switch on
    // but disabled.
    show(m_state);
}

void DutyCard::show(const DutyState &state)
{
    // Stored before the early return, so a state that arrives before localizations are found can
    // still be shown by changeEvent.
    m_state = state;
    if (!AppLocalizations::of(this))
        return;
    const auto *error = state.as<DutyError>();
    m_card->setVisible(!error);
    m_notice->setVisible(error != nullptr);
    if (error) {
        m_notice->setText(messageCode(error->code, this));
        // Clears an earlier saving or failed status, which would otherwise stay under the notice
        // with its retry.
        m_status->setArgs({});
        return;
    }
    m_shownOn = shownOnDuty(state);
    m_title->setText(l10n::adminRosterOnDuty(this));
    m_subtitle->setText(m_shownOn ? l10n::onDutySubtitle(this) : l10n::offDutySubtitle(this));
    m_switch->setValue(m_shownOn);
    // In these two states the flag shown is a default and not the server's, so the switch stays
    // locked until the read is answered.
    m_switch->setDisabled(state.is<DutyInitial>() || state.is<DutyLoading>());
    m_switch->setAccessibleName(l10n::adminRosterOnDuty(this));
    if (state.is<DutySaving>()) {
        m_status->setArgs({.status = SaveStatus::saving});
    } else if (const auto *failed = state.as<DutyFailed>()) {
        // Copied by value because the retry can run long after the state behind this pointer has
        // been replaced.
        const bool wanted = failed->wanted;
        m_status->setArgs({.status = SaveStatus::failed,
                           .message = messageCode(failed->code, this),
                           .onRetry = [this, wanted] {
                               if (m_args.onToggle)
                                   m_args.onToggle(wanted);
                           }});
    } else {
        m_status->setArgs({});
    }
    m_card->update();
}

void DutyCard::changeEvent(QEvent *event)
{
    // A new parent may be the first to give access to localizations, so the update that show()
    // skipped is made up for here.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        show(m_state);
    KitWidget::changeEvent(event);
}

}  // namespace vorna
