/*
 * Offers sharing of a delivery's live view and ending it. The two buttons launch the coroutines
 * share and stop, which ask the cubit and report the outcome in a snack. The panel's own picture
 * of the delivery changes only through setState, which decides whether the stop button shows; the
 * coroutines leave it untouched. Awaited calls go through an Owner made from the panel, because
 * the code after them uses the panel again.
 */
#include "share_panel.h"

#include "features/tracking/presentation/cubit/delivery_track_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_card.h"
#include "core/openers/share_helper.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kSharePanelIcon = 20;

// The title's icon as a widget of fixed size, so the layout keeps it square beside a title that
// may wrap. Its colour is worked out at each paint and so follows the theme.
class ShareGlyph final : public KitWidget
{
public:
    ShareGlyph() { setFixedSize(int(kSharePanelIcon), int(kSharePanelIcon)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintVornaIcon(painter, QRectF(rect()), {.name = QStringLiteral("share_location")},
                       kSharePanelIcon,
                       readableOn(theme().primary, theme().surface, theme().markContrast));
    }
};

}  // namespace

SharePanel::SharePanel(DeliveryTrackCubit &cubit, DeliveryTrackLoaded state, QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
    , m_state(std::move(state))
    , m_title(new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}))
    , m_body(new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
    , m_share(new CusButton(
          {.glyph = {.name = QStringLiteral("share")}, .onPressed = [this] { launch(share()); }}))
    , m_stop(new CusButton({.variant = CusButtonVariant::secondary,
                            .outlined = true,
                            .onPressed = [this] { launch(stop()); }}))
{
    m_share->setObjectName(QStringLiteral("share-link"));
    m_stop->setObjectName(QStringLiteral("stop-sharing"));
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s14);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(Spacing::s8);
    // Aligned to the top so the icon stays by the first line when the title takes several.
    titleRow->addWidget(new ShareGlyph, 0, Qt::AlignTop);
    titleRow->addWidget(m_title, 1);
    card->boxLayout()->addLayout(titleRow);
    card->addWidget(m_body);
    auto *buttons = new FlowRow(Spacing::s8);
    buttons->add(m_share);
    buttons->add(m_stop);
    card->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    readTexts();
    // Comes after the button has been placed in the card: setVisible(true) on a widget without a
    // parent would open it as a window of its own.
    setState(m_state);
}

// The state is taken by value, so the constructor can pass m_state itself without moving it onto
// itself.
void SharePanel::setState(DeliveryTrackLoaded state)
{
    m_state = std::move(state);
    m_stop->setVisible(m_state.track.shareEnabled);
}

void SharePanel::readTexts()
{
    m_title->setText(l10n::trackShareLive(this));
    m_body->setText(l10n::trackShareLiveSub(this));
    // The arguments are copied, given the new label and set again, so the glyph, variant and
    // callback from the constructor survive a language change.
    CusButton::Args share = m_share->args();
    share.label = l10n::trackShareLive(this);
    m_share->setArgs(std::move(share));
    CusButton::Args stop = m_stop->args();
    stop.label = l10n::trackShareStop(this);
    m_stop->setArgs(std::move(stop));
}

// Gets a link from the cubit, then offers the text with the link to ShareHelper. Without a link it
// reports the failure and leaves the clipboard alone; an exception from sharing leads to the
// clipboard instead.
QCoro::Task<void> SharePanel::share()
{
    const Owner owner(this);
    const std::optional<QString> link = co_await owner.call(m_cubit.createShareLink());
    if (!link) {
        showSnack(this, l10n::trackShareFailed(this), SnackType::error);
        co_return;
    }
    const QString text = l10n::trackShareText(this, *link);
    bool shared = true;
    try {
        QCoro::Task<ShareResult> sheet = ShareHelper::share(this, text);
        co_await owner.call(std::move(sheet));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        shared = false;
    }
    if (shared)
        co_return;
    // Only the bare link is copied here, not the whole message.
    QGuiApplication::clipboard()->setText(*link);
    showSnack(this, l10n::trackShareCopied(this), SnackType::success);
}

// Success only shows a message; the button stays until setState brings a track with sharing off.
QCoro::Task<void> SharePanel::stop()
{
    const Owner owner(this);
    const bool stopped = co_await owner.call(m_cubit.stopSharing());
    if (stopped)
        showSnack(this, l10n::trackShareStopped(this), SnackType::success);
    else
        showSnack(this, l10n::trackShareFailed(this), SnackType::error);
}

void SharePanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
