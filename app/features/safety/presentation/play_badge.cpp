/*
 * Paints a round play badge over the video and fades it out when playback starts. setPlaying() is
 * the way in: it changes m_opacity, at once or through the animation, and paintEvent() draws from
 * that value.
 */
#include "play_badge.h"

#include "core/theme/vorna_colors.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vorna {

namespace {

constexpr qreal kPlayBadgeDiameter = 80;
constexpr qreal kPlayBadgeIcon = 48;
constexpr qreal kPlayBadgeFill = 0.85;

}  // namespace

PlayBadge::PlayBadge(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
}

// Being told the same state again does nothing, so a running fade is not restarted. Starting fades
// from the current opacity to 0, while pausing brings the badge back at once.
void PlayBadge::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    // A fade still running would go on writing m_opacity over the 1 set below.
    m_fade->stop();
    if (playing) {
        m_fade->setStartValue(m_opacity);
        m_fade->setEndValue(0.0);
        m_fade->start();
    } else {
        m_opacity = 1;
        update();
    }
    // The accessible name offers the opposite action, so it changes with the state.
    readTextKeys();
}

void PlayBadge::readTextKeys()
{
    const TextKey name = m_playing ? TextKey(&l10n::pauseVideo) : TextKey(&l10n::playVideo);
    if (const std::optional<QString> text = name.read(this))
        setAccessibleName(*text);
}

void PlayBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_opacity > 0) {
        painter.setOpacity(m_opacity);
        QRectF badge(0, 0, kPlayBadgeDiameter, kPlayBadgeDiameter);
        badge.moveCenter(QRectF(rect()).center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(VornaColors::brandMaroon, kPlayBadgeFill));
        painter.drawEllipse(badge);
        paintVornaIcon(painter, badge, VornaIcon{QStringLiteral("play_arrow")}, kPlayBadgeIcon,
                       VornaColors::brandGold);
        // The focus ring stays fully visible even when the badge has faded away.
        painter.setOpacity(1);
    }
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

}  // namespace vorna
