/*
 * Draws a round, pressable avatar: a picture from a URL or a sample asset, or else the initials on
 * a tinted circle. setMe() picks the source and rebuilds the child picture when it changes, while
 * paintEvent() draws the circle, initials, ring and busy shade beneath the children. pictureRect()
 * depends on m_selected and is applied again when the selection or the size changes.
 */
#include "profile_avatar.h"

#include "features/profile/domain/profile_initials.h"

#include "core/frame/image_builder.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/page_ink.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace vorna {

namespace {

constexpr qreal kAvatarFlame = 24;

}  // namespace

QString avatarSampleAsset(qint64 n)
{
    return QStringLiteral("asset/img/avatars/sample_%1.png").arg(n);
}

ProfileAvatar::ProfileAvatar(qreal radius, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_radius(radius)
    , m_flame(new IgnitingFlame(kAvatarFlame, std::nullopt, this))
{
    m_flame->hide();
    // A radius of 28 fixes the widget at 56 by 56, so a layout cannot stretch the circle.
    setFixedSize(sizeHint());
}

void ProfileAvatar::setMe(const MeResponseModel &me)
{
    m_initials = profileInitials(me.name, me.phone);
    QString source;
    const bool network = me.avatarUrl.has_value();
    // A URL wins over a sample; with neither, or with an empty URL, source stays empty and the
    // initials are drawn.
    if (network)
        source = *me.avatarUrl;
    else if (me.avatarSampleId)
        source = avatarSampleAsset(*me.avatarSampleId);
    // The same source keeps its picture, so a document that changed elsewhere does not load it
    // again.
    if (source != m_source || (source.isEmpty() && m_picture)) {
        m_source = source;
        delete m_picture;
        m_picture = nullptr;
        if (!source.isEmpty()) {
            // A picture that cannot be loaded leaves the circle's colour.
            auto *nothing = new QWidget;
            m_picture = new ImageBuilder({.url = network ? source : QString(),
                                          .asset = network ? QString() : source,
                                          .width = qreal(pictureRect().width()),
                                          .height = qreal(pictureRect().height()),
                                          .borderRadius = m_radius - (m_selected ? 4 : 0),
                                          .errorWidget = nothing},
                                         this);
            m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_picture->setGeometry(pictureRect());
            // A child added to a parent already on screen stays hidden until shown, and it would
            // lie above the flame without the raise.
            m_picture->show();
            m_flame->raise();
        }
    }
    update();
}

void ProfileAvatar::setBusy(bool busy)
{
    m_busy = busy;
    m_flame->setVisible(busy);
    setTapEnabled(!busy);
    update();
}

// Tests whether m_selected has a value, not which: a sample is inset by 4 chosen or not, so
// choosing does not resize it, and 56 becomes 48.
QRect ProfileAvatar::pictureRect() const
{
    // A sample leaves room for its ring.
    return m_selected ? rect().adjusted(4, 4, -4, -4) : rect();
}

void ProfileAvatar::setSelected(std::optional<bool> selected)
{
    m_selected = selected;
    if (m_picture)
        m_picture->setGeometry(pictureRect());
    announceCheckedChange();
    update();
}

QSize ProfileAvatar::sizeHint() const
{
    const int side = qRound(2 * m_radius);
    return {side, side};
}

void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accentTint);
    // A sample's circle is its picture, inside a ring that only the chosen one shows.
    painter.drawEllipse(m_selected ? QRectF(pictureRect()) : circle);
    if (m_source.isEmpty()) {
        TextStyle style =
            lgSemibold(readableOn(colors.onAccentTint, colors.accentTint, colors.textContrast));
        // The letters grow with the text but stay inside the circle.
        QFont font = fontOf(style);
        const QFontMetricsF metrics(font);
        // In a circle of 54, letters 50 wide give 0.7 * 54 / 50 = 0.756, and a 20-pixel font drops
        // to 15. The floor of 1.0 avoids dividing by zero when there are no initials.
        const qreal fit =
            std::min(0.7 * circle.width() / std::max(1.0, metrics.horizontalAdvance(m_initials)),
                     0.6 * circle.height() / metrics.height());
        // Shrinks but does not enlarge; QFontInfo gives a pixel size even for a font set in
        // points.
        if (fit < 1)
            font.setPixelSize(std::max(1, int(QFontInfo(font).pixelSize() * fit)));
        painter.setFont(font);
        painter.setPen(style.color);
        painter.drawText(circle, Qt::AlignCenter, m_initials);
    }
    if (m_selected.value_or(false)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(PageInk::onCard(colors).accentEdge, 2));
        // The 2-pixel pen covers 1 to 3 pixels from the edge, which leaves a gap of one before the
        // picture at 4.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::NoPen);
    }
    if (m_busy) {
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawEllipse(circle);
    }
    paintFocusRing(painter, QRectF(rect()), m_radius,
                   readableOn(colors.surface, colors.primary, colors.textContrast));
}

void ProfileAvatar::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    if (m_picture)
        m_picture->setGeometry(pictureRect());
    const QSize flame = m_flame->sizeHint();
    m_flame->setGeometry(
        QRect(rect().center() - QPoint(flame.width() / 2, flame.height() / 2), flame));
}

}  // namespace vorna
