/*
 * Shows the maintenance notice and lets the user ask again whether it is over. The button leads
 * through retry() to runRetry(), which fetches the configuration anew and leaves the page only
 * when an answer arrives with maintenance off. m_busy keeps a second fetch from starting and
 * reaches the button through readTexts(), which sets the texts and the button's state together.
 */
#include "maintenance_page.h"

#include "features/app_version/api/platform_shell_checker.h"

#include "features/app_version/api/platform_config_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kMaintenanceIconSize = 64;
constexpr int kMaintenanceMargin = 24;
constexpr int kMaintenanceGap = 16;
// Limits the two texts only; on a wide window they wrap at this width and do not run across it.
constexpr int kMaintenanceMaxWidth = 480;

}  // namespace

MaintenancePage::MaintenancePage(QWidget *parent)
    : QWidget(parent)
    , m_title(new KitText({.style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary},
                           .alignment = Qt::AlignHCenter},
                          this))
    , m_message(new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                             .alignment = Qt::AlignHCenter},
                            this))
    , m_retry(new CusButton({}, this))
{
    VornaNavigator::blockBack(this);
    // The column scrolls when a large text scale makes it taller than the window.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kMaintenanceMargin, kMaintenanceMargin, kMaintenanceMargin,
                               kMaintenanceMargin);
    column->setSpacing(kMaintenanceGap);
    // This stretch and the equal one at the end centre the column while there is height to spare.
    column->addStretch(1);
    auto *icon = new KitGlyph(VornaIcon{.name = QStringLiteral("build")}, kMaintenanceIconSize,
                              ColorRole::primaryOnSurface);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    for (KitText *text : {m_title, m_message}) {
        // Created with the page as parent, before content existed; here the texts, and below them
        // the button, move into the scrolling column.
        text->setParent(content);
        text->setMaximumWidth(kMaintenanceMaxWidth);
        // The texts wrap: they may grow past the one line of their size hint.
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        column->addWidget(text);
    }
    m_retry->setParent(content);
    column->addSpacing(kMaintenanceGap);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *frame = new VornaScaffold({.body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    readTexts();
}

void MaintenancePage::readTexts()
{
    m_title->setText(l10n::maintenanceTitle(this));
    m_message->setText(l10n::maintenanceMessage(this));
    // The button's arguments are set together, so m_busy is passed each time: a language change
    // during a fetch leaves the button disabled.
    m_retry->setArgs({.label = l10n::retry(this),
                      .variant = CusButtonVariant::primary,
                      .disabled = m_busy,
                      .onPressed = [this] { retry(); }});
}

void MaintenancePage::setBusy(bool busy)
{
    m_busy = busy;
    readTexts();
}

void MaintenancePage::retry()
{
    if (m_busy)
        return;
    launch(runRetry());
}

QCoro::Task<void> MaintenancePage::runRetry()
{
    const Owner owner(this);
    setBusy(true);
    const std::optional<PlatformShellConfigModel> config =
        co_await owner.call(PlatformConfigRepository().fetchPublic());
    // Cleared before the result is looked at, so a failed fetch or continued maintenance leaves
    // the page up with Retry usable again.
    setBusy(false);
    if (!config || config->maintenanceMode)
        co_return;
    // Without this a later check() in the same process would return false at once and skip the
    // gate.
    PlatformShellChecker::clearLaunchMark();
    // An empty token counts as no session and leads to the language page. goOnward() checks for
    // itself that this page is still the current one after the awaits.
    const QString token = co_await owner.call(secureStorage().getAccessTokenV2());
    PlatformShellChecker::goOnward(this, !token.isEmpty());
}

void MaintenancePage::changeEvent(QEvent *event)
{
    // The texts are copies made when they were set, so they have to be fetched again to appear in
    // the new language.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void MaintenancePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

}  // namespace vorna
