/*
 * Lays out and paints a floating card with an icon, two texts and, by state, either a dismiss
 * button or a moving bar. The state is fixed at construction, so a change of state needs a new
 * card. Height depends on width, because the texts wrap: textWidth() feeds both heightForWidth()
 * and layoutTexts(), which keeps the height asked for and the placing of the texts in step. The
 * bar is driven by a chain of one-frame timers that showEvent() starts and hideEvent() stops,
 * while its position comes from the clock at paint time.
 */
#include "patch_card.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/clock.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kPatchCardPad = 12;
constexpr int kPatchCardPadRight = 4;
constexpr qreal kPatchCardRadius = 12;
constexpr int kPatchIconBox = 36;
constexpr qreal kPatchIconRadius = 8;
constexpr int kPatchIcon = 20;
constexpr int kPatchIconGap = 12;
constexpr int kPatchHintGap = 2;
constexpr int kPatchDismissTarget = 40;
constexpr int kPatchDownloadingGap = 8;
constexpr int kPatchBarHeight = 3;
constexpr int kPatchBarGap = 10;
constexpr int kPatchBarPeriodMs = 1400;
constexpr int kPatchFrameMs = 16;
constexpr int kPatchShadowLayers = 3;

// The close icon that dismisses a ready card.
class PatchDismissButton final : public KitPressable
{
public:
    PatchDismissButton(std::function<void()> onTap, QWidget *parent)
        : KitPressable(std::move(onTap), parent)
    {
        // The target is twice the icon's size, to be easier to hit.
        setFixedSize(kPatchDismissTarget, kPatchDismissTarget);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintVornaIcon(painter, rect(), {QStringLiteral("close")}, kPatchIcon,
                       theme().textTertiary);
        if (hasFocus())
            paintFocusRing(painter, QRectF(rect()), kPatchDismissTarget / 2.0);
    }
};

}  // namespace

PatchCard::PatchCard(PatchUpdateState state, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    m_title =
        new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}, this);
    m_hint =
        new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}, this);
    // Only a ready card keeps onDismiss. The layout code tests m_dismiss, not the state, to know
    // whether to leave room for the button. It is made before readTexts(), which gives it its name
    // and tooltip.
    if (state == PatchUpdateState::ready) {
        m_dismiss = new PatchDismissButton(std::move(onDismiss), this);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    readTexts();
    // A new text scale changes the card's height.
    onAppearanceChange(this, [this] {
        updateGeometry();
        // If the size stays as it was no resize event follows, so the texts are placed again here.
        layoutTexts(width());
        update();
    });
    // A live region: assistive technology reads the card when it appears.
    setAccessibleName(title());
}

PatchCard::~PatchCard()
{
    // A pending frame would call back into a destroyed card.
    if (m_frameTimer != 0)
        Clock::current().cancelTimer(m_frameTimer);
}

QColor PatchCard::markColor(const VornaTheme &theme)
{
    return PageInk::brandMark(theme);
}

QString PatchCard::title() const
{
    return m_title->text();
}

void PatchCard::readTexts()
{
    const bool ready = m_state == PatchUpdateState::ready;
    m_title->setText(ready ? l10n::patchReady(this) : l10n::patchDownloading(this));
    m_hint->setText(ready ? l10n::patchReadyHint(this) : l10n::patchDownloadingHint(this));
    if (m_dismiss) {
        m_dismiss->setAccessibleName(l10n::patchDismiss(this));
        m_dismiss->setToolTip(l10n::patchDismiss(this));
    }
    setAccessibleName(title());
    setAccessibleDescription(m_hint->text());
    // Another language may wrap to a different number of lines.
    updateGeometry();
}

int PatchCard::textWidth(int width) const
{
    // At a width of 360 a ready card leaves 360 - 12 - 4 - 36 - 12 - 40 = 256 for the texts, and a
    // downloading one, with 8 in place of 40, leaves 288. Narrower than its fixed parts, the card
    // gives 0 and not a negative width.
    const int trailing = m_dismiss ? kPatchDismissTarget : kPatchDownloadingGap;
    return std::max(0, width - kPatchCardPad - kPatchCardPadRight - kPatchIconBox - kPatchIconGap -
                           trailing);
}

int PatchCard::heightForWidth(int width) const
{
    const int texts = textWidth(width);
    // The tallest part sets the row. With a title 20 high and a hint 18 high the texts take 40, so
    // a ready card is 24 + 40 = 64 high and a downloading one 13 more, 77.
    const int row =
        std::max({kPatchIconBox, m_dismiss ? kPatchDismissTarget : 0,
                  m_title->heightForWidth(texts) + kPatchHintGap + m_hint->heightForWidth(texts)});
    const int bar = showsProgress() ? kPatchBarGap + kPatchBarHeight : 0;
    return 2 * kPatchCardPad + row + bar;
}

QSize PatchCard::sizeHint() const
{
    return {360, heightForWidth(hintWidth(*this, 360))};
}

void PatchCard::layoutTexts(int width)
{
    const int texts = textWidth(width);
    const int x = kPatchCardPad + kPatchIconBox + kPatchIconGap;
    const int titleHeight = m_title->heightForWidth(texts);
    m_title->setGeometry(x, kPatchCardPad, texts, titleHeight);
    m_hint->setGeometry(x, kPatchCardPad + titleHeight + kPatchHintGap, texts,
                        m_hint->heightForWidth(texts));
    // Raised by 2 so that the 40-pixel target and the 36-pixel icon box share a centre line: 10 +
    // 20 = 12 + 18.
    if (m_dismiss)
        m_dismiss->move(width - kPatchCardPadRight - kPatchDismissTarget, kPatchCardPad - 2);
}

void PatchCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTexts(width());
    refitHeight(*this, *event);
}

void PatchCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void PatchCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
    // Every showing starts the sweep again from the left, before the first frame is scheduled.
    m_startMs = Clock::current().monotonicMs();
    tick();
}

void PatchCard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden card uses no timer. The id must return to 0, or tick() would take a frame to be
    // pending at the next showing and not start.
    if (m_frameTimer != 0) {
        Clock::current().cancelTimer(m_frameTimer);
        m_frameTimer = 0;
    }
}

void PatchCard::tick()
{
    // The pending timer check keeps a second chain from starting beside the first. The other
    // conditions are tested again at each frame, so the chain ends by itself once animations are
    // turned off.
    if (!showsProgress() || m_frameTimer != 0 || !isVisible() ||
        MediaSettings::of(this).disableAnimations)
        return;
    m_frameTimer = Clock::current().startTimer(std::chrono::milliseconds(kPatchFrameMs), [this] {
        // Cleared before tick(), which would otherwise see a pending frame and stop the animation
        // after one step.
        m_frameTimer = 0;
        update();
        tick();
    });
}

void PatchCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    // Leaves room for the shadow at the sides and below; there is none above, as the shadow falls
    // downwards.
    const QRectF card =
        QRectF(rect()).adjusted(kPatchShadowLayers, 0, -kPatchShadowLayers, -kPatchShadowLayers);
    // Elevation 3: a soft shadow in the scrim colour under the card.
    painter.setPen(Qt::NoPen);
    // From the widest layer inwards: each is as many pixels lower and wider on each side as its
    // number, so layer 3 just reaches the widget's edge. The faint layers overlap and grow darker
    // towards the card.
    for (int layer = kPatchShadowLayers; layer > 0; --layer) {
        painter.setBrush(withOpacity(theme.scrim, 0.06));
        painter.drawRoundedRect(card.translated(0, layer).adjusted(-layer, 0, layer, 0),
                                kPatchCardRadius + layer, kPatchCardRadius + layer);
    }
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card, kPatchCardRadius, kPatchCardRadius);

    const QRectF iconBox(kPatchCardPad, kPatchCardPad, kPatchIconBox, kPatchIconBox);
    painter.setBrush(theme.primaryTint);
    painter.drawRoundedRect(iconBox, kPatchIconRadius, kPatchIconRadius);
    paintVornaIcon(painter, iconBox,
                   {m_state == PatchUpdateState::ready ? QStringLiteral("restart_alt")
                                                       : QStringLiteral("downloading")},
                   kPatchIcon, markColor(theme));

    if (!showsProgress())
        return;
    painter.save();
    const QRectF track(kPatchCardPad, card.bottom() - kPatchCardPad - kPatchBarHeight,
                       card.width() - 2 * kPatchCardPad, kPatchBarHeight);
    QPainterPath clip;
    clip.addRoundedRect(track, kPatchBarHeight / 2.0, kPatchBarHeight / 2.0);
    // The moving segment runs past both ends of the track, and the clip hides what lies outside
    // and rounds the ends.
    painter.setClipPath(clip);
    painter.fillRect(track, theme.primaryTint);
    // Indeterminate: a third of the track sweeping across; centred under reduced motion.
    const bool still = MediaSettings::of(this).disableAnimations;
    // The fraction of the current period: 2100 ms after showing, 2100 % 1400 = 700, so the phase
    // is 0.5.
    const qreal phase =
        still ? 0.5
              : qreal((Clock::current().monotonicMs() - m_startMs) % kPatchBarPeriodMs) /
                    kPatchBarPeriodMs;
    const qreal segment = track.width() / 3;
    // On a track 330 wide the segment is 110, and its left edge goes from -110 to 330 relative to
    // the track. It is out of sight at both ends, so the jump back does not show; at phase 0.5 it
    // covers 110 to 220, the middle third.
    const qreal left = track.left() - segment + phase * (track.width() + segment);
    painter.fillRect(QRectF(left, track.top(), segment, track.height()), markColor(theme));
    painter.restore();
}

}  // namespace vorna
