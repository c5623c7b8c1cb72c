#include "counter_sidebar_section.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kSectionHeight = 32;
constexpr qreal kSectionPadding = 12;
constexpr qreal kSectionChevron = 18;

}  // namespace

CounterSidebarSection::CounterSidebarSection(QString title, bool expanded,
                                             std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_title(std::move(title))
    , m_expanded(expanded)
{
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CounterSidebarSection::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(xsSemibold(theme().textMuted)));
    return {200, qMax(kSectionHeight, qCeil(metrics.height() + 12))};
}

void CounterSidebarSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QFont font = fontOf(xsSemibold(colors.textMuted));
    const QRectF box(rect());
    const QRectF chevron(box.right() - kSectionPadding - kSectionChevron,
                         (box.height() - kSectionChevron) / 2, kSectionChevron, kSectionChevron);
    painter.setFont(font);
    painter.setPen(colors.textMuted);
    const QRectF text(kSectionPadding, 0, chevron.left() - kSectionPadding - 4, box.height());
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(m_title.toUpper(), Qt::ElideRight, text.width()));
    if (chevronShown()) {
        painter.save();
        painter.translate(chevron.center());
        painter.rotate(m_expanded ? 90 : 0);
        paintVornaIcon(painter, chevron.translated(-chevron.center()),
                       {QStringLiteral("chevron_right")}, kSectionChevron, colors.textMuted);
        painter.restore();
    }
    paintFocusRing(painter, box.adjusted(2, 2, -2, -2), 8);
}

void CounterSidebarSection::enterEvent(QEnterEvent *event)
{
    update();
    KitPressable::enterEvent(event);
}

void CounterSidebarSection::leaveEvent(QEvent *event)
{
    update();
    KitPressable::leaveEvent(event);
}

}  // namespace vorna
