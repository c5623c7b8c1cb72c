/*
 * Stacks the impersonation strip above the app's pages and shows it while a session is published.
 * The notifier drives the strip's label and visibility, and a press on the strip's button runs the
 * end of the session, with a busy flag spanning the whole operation.
 */
#include "impersonation_banner.h"

#include "impersonation.h"
#include "impersonation_identity.h"
#include "impersonation_strip.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"

#include <QVBoxLayout>

namespace vorna {

ImpersonationBanner::ImpersonationBanner(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_strip(new ImpersonationStrip([this] { goBack(); }, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    // The stretch of 1 gives the child all the height the strip does not take.
    if (m_child)
        layout->addWidget(m_child, 1);
    m_subscription = impersonationNotifier().listen(
        [this](const std::optional<ImpersonationInfo> &info) { follow(info); });
    // A session may already be running when the banner is built, so the present value is applied
    // too.
    follow(impersonationNotifier().value());
}

ImpersonationBanner::~ImpersonationBanner() = default;

bool ImpersonationBanner::stripShown() const
{
    // Asks for the strip's own hidden flag, so the answer does not depend on whether the window is
    // on screen yet.
    return !m_strip->isHidden();
}

QString ImpersonationBanner::stripText() const
{
    return stripShown() ? m_strip->text() : QString();
}

KitPressable *ImpersonationBanner::backButton() const
{
    return stripShown() ? m_strip->backButton() : nullptr;
}

void ImpersonationBanner::follow(const std::optional<ImpersonationInfo> &info)
{
    // The label is set before the strip is shown, so its show event already finds the right user.
    if (info)
        m_strip->setLabel(info->label());
    m_strip->setVisible(info.has_value());
}

void ImpersonationBanner::setBusy(bool busy)
{
    m_busy = busy;
    m_strip->setBackEnabled(!busy);
}

void ImpersonationBanner::goBack()
{
    if (m_busy)
        return;
    setBusy(true);
    launch(endSession());
}

QCoro::Task<void> ImpersonationBanner::endSession()
{
    const Owner owner(this);
    auto *identity = ProviderScope::find<ImpersonationIdentity>(this);
    try {
        QCoro::Task<void> end = Impersonation::end(identity);
        co_await owner.call(std::move(end));
    } catch (const OwnerGone &) {
        // The banner itself is gone here, so the busy flag and the strip must not be touched.
        throw;
    } catch (...) {
        // Any other failure frees the button again, so the user can retry.
        setBusy(false);
        throw;
    }
    setBusy(false);
}

}  // namespace vorna
