/*
 * Builds the PIN screen and runs its exchanges with the lock service as coroutines. A completed
 * PIN goes from the field through submit() to verify(), which either calls onUnlock or sets an
 * error and asks for the lockout. m_error and m_lockout are the shared state behind the message
 * line, and showMessage() must follow a change to either, as it also enables or disables the
 * field. While a lockout runs, refreshLockout() and a timer keep calling each other once a second.
 */
#include "pin_entry_screen.h"

#include "pin_field.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/illustration/vorna_pattern_background.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/app_lock_service.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

using namespace std::chrono_literals;

namespace {

constexpr int kPinScreenPadding = 24;
constexpr int kPinScreenIcon = 48;
constexpr int kPinScreenTitleGap = 16;
constexpr int kPinScreenSubtitleGap = 8;
constexpr int kPinScreenFieldGap = 24;
constexpr int kPinScreenMessageGap = 12;
constexpr int kPinScreenButtonGap = 24;
// The countdown shows whole seconds, so reading it more often would change nothing on screen.
constexpr auto kPinScreenTick = 1s;

// The padlock above the title.
class PinScreenPadlock final : public KitWidget
{
public:
    explicit PinScreenPadlock(QWidget *parent)
        : KitWidget(parent)
    {
        setFixedSize(kPinScreenIcon, kPinScreenIcon);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintVornaIcon(painter, rect(), {QStringLiteral("lock"), true}, kPinScreenIcon,
                       theme().primaryOnSurface);
    }
};

}  // namespace

PinEntryScreen::PinEntryScreen(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // Promises Qt that paintEvent() covers every pixel, so the background is not erased first; the
    // fill there must go on covering the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPinScreenPadding, kPinScreenPadding, kPinScreenPadding,
                               kPinScreenPadding);
    column->setSpacing(0);
    // Equal stretches here and after the button keep the column centred vertically at any window
    // height.
    column->addStretch(1);
    column->addWidget(new PinScreenPadlock(content), 0, Qt::AlignHCenter);
    column->addSpacing(kPinScreenTitleGap);
    m_title = new KitText({.style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary},
                           .alignment = Qt::AlignHCenter},
                          content);
    column->addWidget(m_title);
    column->addSpacing(kPinScreenSubtitleGap);
    m_subtitle = new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                              .alignment = Qt::AlignHCenter},
                             content);
    column->addWidget(m_subtitle);
    column->addSpacing(kPinScreenFieldGap);
    m_field = new PinField({.onChanged =
                                [this](const QString &) {
                                    // The first change to the digits after a refusal takes the old
                                    // message away. A lockout is left alone, since only the
                                    // service can end it.
                                    if (m_error) {
                                        m_error.reset();
                                        showMessage();
                                    }
                                },
                            .onCompleted = [this](const QString &pin) { submit(pin); }},
                           content);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addSpacing(kPinScreenMessageGap);
    // The message stands on the pattern's tint.
    m_message =
        new KitText({.style =
                         [](const VornaTheme &t) {
                             return smRegular(readableOn(t.danger, t.primaryTint, t.textContrast));
                         },
                     .alignment = Qt::AlignHCenter},
                    content);
    column->addWidget(m_message);
    column->addSpacing(kPinScreenButtonGap);
    m_biometric = new CusButton({.onPressed = [this] { launch(authenticate()); }}, content);
    m_biometric->hide();
    column->addWidget(m_biometric, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Without an ActivePalette above the parent, the pattern stays maroon and nothing is listened
    // to.
    ActivePalette *palette = ProviderScope::find<ActivePalette>(parent);
    m_background = new VornaPatternBackground(
        palette ? palette->key.value() : QStringLiteral("maroon"), content, this);
    if (palette) {
        palette->key.listen(this, [this](const QString &key) { m_background->setPaletteKey(key); });
    }
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_background);

    // Must come after the labels, field and button are made, because it writes to all of them.
    readTexts();
    showMessage();
    m_field->setFocus(Qt::OtherFocusReason);
    // Asked for at the start too, so that a lockout already running in the service shows on a new
    // screen and not only after another wrong PIN.
    launch(refreshLockout());
    launch(refreshBiometric());
}

PinEntryScreen::~PinEntryScreen()
{
    // The timer belongs to the clock, not to this widget, and its callback captures this; left
    // running, it would fire into a destroyed screen.
    restartTicker(false);
}

void PinEntryScreen::readTexts()
{
    m_title->setText(l10n::appLock(this));
    m_subtitle->setText(l10n::enterPin(this));
    m_field->setAccessibleName(l10n::enterPin(this));
    // The arguments are copied, changed and set back whole, which keeps the onPressed handler
    // given in the constructor.
    CusButton::Args button = m_biometric->args();
    button.label = l10n::biometricUnlock(this);
    button.tooltip = button.label;
    m_biometric->setArgs(button);
    if (m_error)
        m_error = l10n::wrongPin(this);
    showMessage();
}

QString PinEntryScreen::message() const
{
    return m_message->isVisible() || !m_message->text().isEmpty() ? m_message->text() : QString();
}

void PinEntryScreen::showMessage()
{
    QString text;
    // A lockout takes precedence over an error. Its milliseconds are divided as integers, so
    // 29,500 shows as 29 seconds.
    if (m_lockout)
        text = l10n::appLockTooManyAttempts(this, qint64(m_lockout->count() / 1000));
    else if (m_error)
        text = *m_error;
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_field->setEnabled(!m_lockout);
    // Disabling the field for a lockout takes its focus away, so it is given back once the lockout
    // has ended and typing can go on at once. A screen not yet visible is left to the
    // constructor's own setFocus().
    if (!m_lockout && isVisible() && !m_field->hasFocus())
        m_field->setFocus(Qt::OtherFocusReason);
}

void PinEntryScreen::submit(const QString &pin)
{
    launch(verify(pin));
}

// The PIN is taken by value because the coroutine goes on after submit() has returned, when a
// reference to the field's string might no longer hold the same digits.
QCoro::Task<void> PinEntryScreen::verify(QString pin)
{
    const Owner owner(this);
    AppLockService &service = *m_args.service;
    bool matched = false;
    bool failed = false;
    try {
        matched = co_await owner.call(service.verifyPin(pin));
    } catch (const OwnerGone &) {
        // Passed on before the general handler, so that it is not taken for a store failure and
        // the code below, which writes to members and labels, is not reached.
        throw;
    } catch (const std::exception &error) {
        // The store cannot answer: the screen stays, saying so; the digits can be tried again.
        qWarning("App lock: the PIN could not be checked: %s", error.what());
        failed = true;
    }
    if (matched) {
        if (m_args.onUnlock)
            m_args.onUnlock();
        // onUnlock makes the gate hide this screen and schedule its deletion, so nothing more is
        // done with it here.
        co_return;
    }
    // The desktop has no haptic actuator for the refusal's impact.
    m_error = failed ? l10n::somethingWentWrong(this) : l10n::wrongPin(this);
    showMessage();
    // The failed attempt may have started a lockout; if so, the countdown replaces the message
    // just shown.
    co_await refreshLockout();
}

QCoro::Task<void> PinEntryScreen::refreshLockout()
{
    const Owner owner(this);
    AppLockService &service = *m_args.service;
    std::optional<std::chrono::milliseconds> lockout;
    try {
        lockout = co_await owner.call(service.lockoutRemaining());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &error) {
        qWarning("App lock: the lockout could not be read: %s", error.what());
    }
    m_lockout = lockout;
    showMessage();
    // Each answer arms one more tick or none: with a lockout of three seconds, the reads follow
    // about a second apart until the service reports nothing remaining, and then the chain stops.
    restartTicker(bool(m_lockout));
}

void PinEntryScreen::restartTicker(bool running)
{
    // A pending tick is cancelled before another starts, so a read after a wrong PIN and a read
    // from the ticker never leave two chains running.
    if (m_ticker != 0) {
        Clock::current().cancelTimer(m_ticker);
        m_ticker = 0;
    }
    if (!running)
        return;
    m_ticker = Clock::current().startTimer(kPinScreenTick, [this] {
        // This timer has fired, so its id is dropped before the next read; otherwise
        // restartTicker() would cancel a spent one.
        m_ticker = 0;
        launch(refreshLockout());
    });
}

QCoro::Task<void> PinEntryScreen::refreshBiometric()
{
    if (!m_args.biometricOffered)
        co_return;
    const Owner owner(this);
    bool offered = false;
    try {
        offered = co_await owner.call(m_args.biometricOffered());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &error) {
        qWarning("App lock: biometric unlock could not be asked for: %s", error.what());
    }
    // The button is hidden from construction until this answer, and a failed read leaves offered
    // false, so it stays hidden.
    m_biometric->setVisible(offered);
}

QCoro::Task<void> PinEntryScreen::authenticate()
{
    const Owner owner(this);
    AppLockService &service = *m_args.service;
    const bool unlocked =
        co_await owner.call(service.authenticateWithBiometrics(l10n::biometricPromptReason(this)));
    // A refused or abandoned prompt changes nothing: the PIN field remains usable and no error is
    // shown.
    if (unlocked && m_args.onUnlock)
        m_args.onUnlock();
}

bool PinEntryScreen::focusNextPrevChild(bool next)
{
    // The controls of the screen only: Tab never reaches what lies beneath.
    QList<QWidget *> chain;
    for (QWidget *control :
         {static_cast<QWidget *>(m_field), static_cast<QWidget *>(m_biometric)}) {
        if (control->isVisible() && control->isEnabled())
            chain << control;
    }
    // During a lockout with no biometric button there is nothing to focus; returning true still
    // keeps Tab from leaving the screen.
    if (chain.isEmpty())
        return true;
    const int at = chain.indexOf(focusWidget());
    const int count = int(chain.size());
    // Going back adds count - 1 rather than subtracting 1, so the remainder is never negative:
    // with two controls, back from index 0 gives (0 + 1) % 2 = 1. If neither control has the
    // focus, the first one gets it.
    const int target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PinEntryScreen::changeEvent(QEvent *event)
{
    // The widgets hold translated strings, so they are written anew when the language changes.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

bool PinEntryScreen::event(QEvent *event)
{
    // Clicks and keys that no control takes end here, never beneath the screen.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The base handler runs first, so Tab still reaches focusNextPrevChild(). It leaves unused
        // mouse and key events ignored, which would send them on to the parent; accepting them
        // afterwards stops that.
        QWidget::event(event);
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void PinEntryScreen::paintEvent(QPaintEvent *)
{
    // The lock's light rose, under the pattern.
    QPainter(this).fillRect(rect(), VornaColors::errorWash);
}

}  // namespace vorna
