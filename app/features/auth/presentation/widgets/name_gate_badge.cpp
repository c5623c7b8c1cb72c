#include "name_gate_badge.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kNameBadgeSide = 72;
constexpr qreal kNameBadgeIcon = 40;
constexpr qreal kNameBadgeWash = 0.16;

}  // namespace

NameGateBadge::NameGateBadge(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kNameBadgeSide, kNameBadgeSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NameGateBadge::paintEvent(QPaintEvent *)
{
    const QColor accent = VornaTheme::of(this).accent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(accent, kNameBadgeWash));
    painter.drawEllipse(QRectF(rect()));
    paintVornaIcon(painter, QRectF(rect()), VornaIcon{QStringLiteral("check")}, kNameBadgeIcon,
                   accent);
}

}  // namespace vorna
