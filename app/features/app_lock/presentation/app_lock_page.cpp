#include "app_lock_page.h"

#include "lock_switch_row.h"
#include "set_pin_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/app_lock_service.h"
#include "core/utils/vorna_haptics.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAppLockLoaderSize = 28;

// Runs a store call; false when it failed.
QCoro::Task<bool> stored(const Owner &owner, QCoro::Task<void> call)
{
    try {
        co_await owner.call(std::move(call));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return false;
    }
    co_return true;
}

}  // namespace

AppLockPage::AppLockPage(AppLockService &service, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
{
    auto *body = new QWidget;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_loader = new IgnitingFlame(kAppLockLoaderSize);
    stack->addWidget(m_loader, 1, Qt::AlignCenter);
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    m_lockRow = new LockSwitchRow(&l10n::appLockEnable, &l10n::appLockDescription,
                                  [this](bool on) { launch(toggle(on)); });
    column->addWidget(m_lockRow);
    m_statusBar = new SaveStatusBar({});
    column->addWidget(m_statusBar);
    m_biometricRow = new LockSwitchRow(&l10n::biometricUnlock, &l10n::biometricDescription,
                                       [this](bool on) { launch(toggleBiometric(on)); });
    column->addWidget(m_biometricRow);
    column->addStretch(1);
    auto *scroll = VornaScaffold::scrollingBody(m_content);
    stack->addWidget(scroll, 1);

    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(&l10n::appLock), .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    refresh();
    launch(load());
}

void AppLockPage::refresh()
{
    m_loader->setVisible(m_loading);
    m_content->parentWidget()->setVisible(!m_loading);
    m_lockRow->setValue(m_enabled);
    m_statusBar->setArgs({.status = m_saveStatus, .onRetry = [this] { launch(toggle(m_retryOn)); }});
    m_biometricRow->setVisible(m_enabled && m_biometricAvailable);
    m_biometricRow->setValue(m_biometricEnabled);
}

QCoro::Task<void> AppLockPage::load()
{
    const Owner owner(this);
    const bool enabled = co_await owner.call(m_service.isEnabled());
    const bool available = co_await owner.call(m_service.isBiometricAvailable());
    const bool biometric = co_await owner.call(m_service.isBiometricEnabled());
    m_enabled = enabled;
    m_biometricAvailable = available;
    m_biometricEnabled = biometric;
    m_loading = false;
    refresh();
}

QCoro::Task<void> AppLockPage::toggle(bool on)
{
    if (m_busy)
        co_return;
    const Owner owner(this);
    m_busy = true;
    refresh();
    std::optional<QString> pin;
    if (on) {
        pin = co_await owner.call(SetPinSheet::ask(this));
        if (!pin) {
            m_busy = false;
            co_return refresh();
        }
    }
    m_saveStatus = SaveStatus::saving;
    refresh();
    QCoro::Task<void> change = on ? m_service.setPin(*pin) : m_service.disable();
    const bool done = co_await stored(owner, std::move(change));
    m_busy = false;
    if (!done) {
        launch(VornaHaptics::refuseSequence());
        m_retryOn = on;
        m_saveStatus = SaveStatus::failed;
        co_return refresh();
    }
    m_enabled = on;
    if (!on)
        m_biometricEnabled = false;
    m_saveStatus = SaveStatus::idle;
    refresh();
}

QCoro::Task<void> AppLockPage::toggleBiometric(bool on)
{
    if (m_busy)
        co_return;
    const Owner owner(this);
    if (on) {
        const bool passed =
            co_await owner.call(m_service.authenticateWithBiometrics(l10n::biometricPromptReason(this)));
        if (!passed)
            co_return refresh();
    }
    QCoro::Task<void> change = m_service.setBiometricEnabled(on);
    const bool done = co_await stored(owner, std::move(change));
    if (!done)
        co_return refresh();
    m_biometricEnabled = on;
    refresh();
}

}  // namespace vorna
