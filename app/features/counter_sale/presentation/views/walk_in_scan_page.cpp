/*
 * Gets a code from a chosen picture, sorts it by kind and opens the till with it, or opens the
 * till with no code. What the page shows follows from m_errorText, m_ready and m_busy, and
 * refresh() turns them into visible and enabled widgets, so a change to one of them appears only
 * after refresh() has run. The camera start runs on construction, on Retry and again after the
 * till's push has ended. Slow steps are coroutines that await through an Owner made for the page,
 * and OwnerGone is passed on, not handled as an ordinary failure.
 */
#include "walk_in_scan_page.h"

#include "features/counter_sale/domain/scanned_code_kind.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/picture_picker.h"
#include "core/scan/qr_picture_reader.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/app_permission.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "features/counter_sale/api/counter_sale_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kScanErrorIconSize = 48;
constexpr int kScanFlameSize = 32;

}  // namespace

WalkInScanPage::WalkInScanPage(QWidget *parent)
    : QWidget(parent)
{
    provideCameraLook(this);
    auto *bar = new VornaAppBar(l10n::walkInScanTitle(this));
    m_torch = new AppBarButton({.name = QStringLiteral("flashlight_off")}, [] {});
    m_torch->hide();
    bar->addAction(m_torch);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(Spacing::s24, Spacing::s24, Spacing::s24, Spacing::s24);
    column->addStretch(1);
    m_errorView = new QWidget;
    auto *error = new QVBoxLayout(m_errorView);
    error->setContentsMargins(0, 0, 0, 0);
    error->setSpacing(Spacing::s16);
    error->addWidget(new KitGlyph({.name = QStringLiteral("error_outline")}, kScanErrorIconSize,
                                  ColorRole::textPrimary),
                     0, Qt::AlignHCenter);
    m_error =
        new KitText({.style = [](const VornaTheme &theme) { return mdRegular(theme.textPrimary); },
                     .alignment = Qt::AlignHCenter});
    error->addWidget(m_error);
    // The buttons are made without labels; refresh() fills them in, so that a language change goes
    // through the same code.
    m_retry = new CusButton({.variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = [this] { launch(checkPermissionThenInit()); }});
    error->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addWidget(m_errorView);
    m_flame = new IgnitingFlame(kScanFlameSize);
    column->addWidget(m_flame, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *panel = new QWidget;
    auto *bottom = new QVBoxLayout(panel);
    bottom->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    bottom->setSpacing(Spacing::s8);
    m_scan =
        new CusButton({.glyph = {.name = QStringLiteral("qr_code_scanner")}, .onPressed = [] {}});
    bottom->addWidget(m_scan);
    m_picture = new CusButton({.glyph = {.name = QStringLiteral("image")},
                               .variant = CusButtonVariant::secondary,
                               .outlined = true,
                               .onPressed = [this] { launch(scanPicture()); }});
    bottom->addWidget(m_picture);
    // A full-width text button: it wraps at a large text size.
    m_phone = new CusButton({.variant = CusButtonVariant::secondary,
                             .onPressed = [this] { launch(openComposer(std::nullopt)); }});
    bottom->addWidget(m_phone);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // At a large text size on a small window the error view scrolls above the buttons.
    QWidget *scrolling = VornaScaffold::scrollingBody(body);
    // The scroll area fills its content with the window colour; the camera's ground is black.
    body->setAutoFillBackground(false);
    layout->addWidget(new VornaScaffold({.appBar = bar,
                                         .body = scrolling,
                                         .backgroundColor = ColorRole::black,
                                         .bottomBar = panel}));
    // This must come after the last widget is made, because refresh(), which it calls, uses the
    // buttons, the flame and the error view without checking them. The camera start follows, since
    // it calls refresh() too.
    readTexts();
    launch(checkPermissionThenInit());
}

WalkInScanPage::~WalkInScanPage() = default;

void WalkInScanPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_phone)
        readTexts();
    QWidget::changeEvent(event);
}

void WalkInScanPage::readTexts()
{
    // No member holds the bar, so it is looked up among the children; if it is not found, just the
    // title is left as it was.
    if (auto *bar = findChild<VornaAppBar *>())
        bar->setTitle(l10n::walkInScanTitle(this));
    m_torch->setToolTip(l10n::flashlight(this));
    refresh();
}

void WalkInScanPage::refresh()
{
    // An error shows the error view; no error and no camera yet shows the flame, as while the
    // permission is being asked; m_ready shows the torch.
    const bool error = m_errorText.has_value();
    m_errorView->setVisible(error);
    m_error->setText(m_errorText.value_or(QString()));
    m_flame->setVisible(!error && !m_ready);
    m_torch->setVisible(m_ready);
    // setArgs takes a whole set of arguments, so the current ones are copied and changed. Building
    // new ones here would lose the callback and the look given in the constructor.
    CusButton::Args phone = m_phone->args();
    phone.label = l10n::enterPhoneInstead(this);
    m_phone->setArgs(std::move(phone));
    CusButton::Args retry = m_retry->args();
    retry.label = l10n::retry(this);
    m_retry->setArgs(std::move(retry));
    CusButton::Args scan = m_scan->args();
    scan.label = l10n::walkInScanTitle(this);
    scan.busy = m_busy;
    // Without an open camera there is nothing to take a picture with.
    scan.disabled = m_busy || !m_ready;
    m_scan->setArgs(std::move(scan));
    CusButton::Args picture = m_picture->args();
    picture.label = l10n::walkInChoosePicture(this);
    picture.busy = m_busy;
    picture.disabled = m_busy;
    m_picture->setArgs(std::move(picture));
}

void WalkInScanPage::setError(std::optional<QString> text)
{
    // Passing nullopt clears the error, which brings the flame back while m_ready is false.
    m_errorText = std::move(text);
    refresh();
}

QCoro::Task<void> WalkInScanPage::checkPermissionThenInit()
{
    const Owner owner(this);
    // Clearing the old error first lets Retry show the flame while the permission is checked.
    setError(std::nullopt);
    AppPermission permission;
    // Starts as true so that a check that throws goes on to initCamera() and is not taken for a
    // denial.
    bool granted = true;
    try {
        granted = co_await owner.call(permission.checkCamera());
    } catch (const OwnerGone &) {
        // Without this rethrow the catch-all below would swallow OwnerGone and the coroutine would
        // go on to use the page.
        throw;
    } catch (...) {
        // No permission service to ask: the camera's own start says what is wrong.
    }
    if (granted)
        co_return initCamera();
    const bool forGood = co_await owner.call(permission.isCameraPermanentlyDenied());
    // Set for both kinds of denial and before the snack, which reads its text from m_errorText.
    setError(l10n::safetyCylinderCameraDenied(this));
    // The desktop has no settings page of the app's own to open: the message alone.
    if (forGood)
        showSnack(this, *m_errorText, SnackType::error);
}

void WalkInScanPage::initCamera()
{
    // No camera service is registered on this build: there is no camera to open.
    m_ready = false;
    setError(l10n::noCameraFound(this));
}

QCoro::Task<void> WalkInScanPage::handleScannedCode(std::optional<QString> code)
{
    // A picture without a code and a code with empty text get the same message.
    if (!code || code->isEmpty())
        co_return showSnack(this, l10n::qrTokenInvalid(this), SnackType::error);
    switch (scannedCodeKind(*code)) {
    case ScannedCodeKind::walkInIdentity:
        // This await lasts for the whole visit to the till and the camera start after it, not just
        // until the page is opened.
        co_return co_await openComposer(*code);
    case ScannedCodeKind::deliveryProof:
        co_return showSnack(this, l10n::walkInScannedDeliveryQr(this), SnackType::error);
    case ScannedCodeKind::unknown:
        break;
    }
    showSnack(this, l10n::walkInCodeInvalid(this), SnackType::error);
}

QCoro::Task<void> WalkInScanPage::scanPicture()
{
    // Ignores a press while an earlier picture is still being read.
    if (m_busy)
        co_return;
    const Owner owner(this);
    QCoro::Task<QString> choosing = choosePicture(this);
    const QString path = co_await owner.call(std::move(choosing));
    // An empty path means that nothing was chosen. m_busy is checked again because it is not yet
    // set while the chooser is open: of two overlapping choosers, the first to return a path
    // starts reading and the other ends here if that reading is still going on.
    if (path.isEmpty() || m_busy)
        co_return;
    m_busy = true;
    refresh();
    QrPictureReading reading;
    bool read = true;
    try {
        QCoro::Task<QrPictureReading> decoding = readQrPicture(path);
        reading = co_await owner.call(std::move(decoding));
    } catch (const OwnerGone &) {
        // Passed on before the catch-all, so that the lines after the try, which change the page,
        // do not run.
        throw;
    } catch (...) {
        // As with a captured picture, a failing decoder is logged, not shown.
        qWarning("walk-in scan: the picture could not be read");
        // The flag lets a failed reading leave through the same reset of m_busy as a good one;
        // returning from here would keep both buttons busy.
        read = false;
    }
    // Reset before the code is handled, since a walk-in code keeps this coroutine waiting while
    // the till is open.
    m_busy = false;
    refresh();
    if (!read)
        co_return;
    // A reported problem is shown and ends the run, without looking at the codes.
    if (reading.problem) {
        co_return showSnack(this,
                            *reading.problem == QrPictureProblem::tooLarge
                                ? l10n::avatarTooLargeMsg(this)
                                : l10n::avatarInvalidTypeMsg(this),
                            SnackType::error);
    }
    // Only the first code counts. With none, code stays nullopt and handleScannedCode reports it.
    std::optional<QString> code;
    if (!reading.codes.isEmpty())
        code = reading.codes.first();
    QCoro::Task<void> handling = handleScannedCode(std::move(code));
    co_await std::move(handling);
}

QCoro::Task<void> WalkInScanPage::openComposer(std::optional<QString> code)
{
    const Owner owner(this);
    // No refresh() here: the change is drawn when checkPermissionThenInit() calls setError after
    // the till. Without a navigator the method ends before that, and the page keeps its present
    // look.
    m_ready = false;
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    QCoro::Task<void> selling = navigator->push(kCounterSaleRoute, code);
    // The camera start below waits until the pushed route's task has finished, so it does not run
    // behind the till.
    co_await owner.call(std::move(selling));
    co_await checkPermissionThenInit();
}

}  // namespace vorna
