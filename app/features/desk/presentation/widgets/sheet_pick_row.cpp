/*
 * Lays out and paints one tappable choice row from its m_args. measure() works out the text boxes
 * and height for a given width, and both heightForWidth() and paintEvent() use it, so the height a
 * layout reserves fits what is drawn. The setters change m_args first and then ask for a repaint;
 * setTexts() also renews the accessible texts and the geometry, because new words can wrap
 * differently.
 */
#include "sheet_pick_row.h"

#include "core/theme/kit_metrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vorna {

namespace {

constexpr int kPickRowPadding = Spacing::s12;
constexpr int kPickRowGap = Spacing::s12;
constexpr int kPickRowIcon = IconSize::s24;
constexpr qreal kPickRowRadius = Radius::r10;
// Used both to measure and to draw. If the two differed, text could wrap in paintEvent() where
// measure() had counted a single line.
constexpr int kPickRowTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kPickRowDetailFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;

TextStyle pickTitleStyle(const VornaTheme &theme)
{
    return smMedium(theme.textPrimary);
}

TextStyle pickSubtitleStyle(const VornaTheme &theme)
{
    return xsRegular(theme.textSecondary);
}

}  // namespace

SheetPickRow::SheetPickRow(Args args, QWidget *parent)
    : KitPressable({}, parent)
    , m_args(std::move(args))
{
    setOnTap(m_args.onTap);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint on enter and leave, which the underMouse() test in paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    relabel();
}

void SheetPickRow::setSelected(bool selected)
{
    // Setting the same state again returns here, so no change is announced when there was none.
    if (m_args.selected == selected)
        return;
    m_args.selected = selected;
    // Comes after the assignment because accessibleChecked() reads m_args.selected.
    announceCheckedChange();
    update();
}

void SheetPickRow::setIcon(VornaIcon icon)
{
    m_args.icon = std::move(icon);
    update();
}

void SheetPickRow::setTexts(QString title, QString detail)
{
    m_args.title = std::move(title);
    m_args.detail = std::move(detail);
    relabel();
    updateGeometry();
    update();
}

// Takes the title as the accessible name and joins the non-empty rest as the description:
// "Manager" with an empty detail gives "Manager", without a trailing comma.
void SheetPickRow::relabel()
{
    setAccessibleName(m_args.title);
    QStringList more;
    for (const QString &text : {m_args.subtitle, m_args.detail}) {
        if (!text.isEmpty())
            more << text;
    }
    setAccessibleDescription(more.join(QStringLiteral(", ")));
}

SheetPickRow::Lines SheetPickRow::measure(int width) const
{
    const qreal scale = textScale();
    const VornaTheme &look = theme();
    const qreal left = kPickRowPadding + (m_args.icon.isNull() ? 0 : kPickRowIcon + kPickRowGap);
    qreal right = kPickRowPadding;
    if (!m_args.trailingIcon.isNull())
        right += kPickRowIcon + kPickRowGap;
    // Stays at least 1 when the row is narrower than its padding and icons.
    const qreal room = std::max<qreal>(1, width - left - right);
    Lines lines;
    qreal textWidth = room;
    if (!m_args.detail.isEmpty()) {
        // The detail keeps its words on one line when it can, up to half the room.
        const QFontMetricsF metrics(pickSubtitleStyle(look).font(scale));
        // With a room of 200, a detail 60 wide gets 61, while one 150 wide is held to 100 and
        // wraps. The title and subtitle share what is left after the gap.
        const qreal wanted = std::min(room / 2, metrics.horizontalAdvance(m_args.detail) + 1);
        const QRectF box =
            metrics.boundingRect(QRectF(0, 0, wanted, 1e6), kPickRowDetailFlags, m_args.detail);
        lines.detail = QRectF(left + room - wanted, kPickRowPadding, wanted, box.height());
        textWidth = room - wanted - kPickRowGap;
    }
    const QFontMetricsF titleMetrics(pickTitleStyle(look).font(scale));
    const QRectF title =
        titleMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), kPickRowTextFlags, m_args.title);
    lines.title = QRectF(left, kPickRowPadding, textWidth, title.height());
    qreal bottom = lines.title.bottom();
    if (!m_args.subtitle.isEmpty()) {
        const QFontMetricsF metrics(pickSubtitleStyle(look).font(scale));
        const QRectF box =
            metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), kPickRowTextFlags, m_args.subtitle);
        lines.subtitle = QRectF(left, bottom + Spacing::s2, textWidth, box.height());
        bottom = lines.subtitle.bottom();
    }
    // The tallest of the text column, the detail and the icon decides. Without a detail its box is
    // empty with a bottom of 0, so it never wins.
    bottom = std::max({bottom, lines.detail.bottom(), qreal(kPickRowPadding + kPickRowIcon)});
    lines.height = bottom + kPickRowPadding;
    return lines;
}

int SheetPickRow::heightForWidth(int width) const
{
    // Rounded up so that a fraction of a pixel does not cut the last line: 47.2 becomes 48.
    return int(std::ceil(measure(width).height));
}

QSize SheetPickRow::sizeHint() const
{
    // Only a nominal width for the hint; a layout asks heightForWidth() again with the real one.
    const int width = 360;
    return {width, heightForWidth(width)};
}

QSize SheetPickRow::minimumSizeHint() const
{
    return {kPickRowPadding * 2 + kPickRowIcon * 2 + kPickRowGap * 2,
            kPickRowPadding * 2 + kPickRowIcon};
}

void SheetPickRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &look = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Selection wins over hover, so a selected row keeps its tint under the pointer.
    if (m_args.selected || underMouse()) {
        QPainterPath fill;
        fill.addRoundedRect(box, kPickRowRadius, kPickRowRadius);
        painter.fillPath(fill, m_args.selected ? look.primaryTint : look.surfaceSubtle);
    }
    const Lines lines = measure(width());
    const QColor ink = look.textPrimary;
    const QColor soft = look.textSecondary;
    if (!m_args.icon.isNull())
        paintVornaIcon(painter,
                       QRectF(kPickRowPadding, kPickRowPadding, kPickRowIcon, kPickRowIcon),
                       m_args.icon, kPickRowIcon, look.primaryOnSurface);
    painter.setFont(fontOf(pickTitleStyle(look)));
    painter.setPen(ink);
    painter.drawText(lines.title, kPickRowTextFlags, m_args.title);
    painter.setFont(fontOf(pickSubtitleStyle(look)));
    painter.setPen(soft);
    if (!m_args.subtitle.isEmpty())
        painter.drawText(lines.subtitle, kPickRowTextFlags, m_args.subtitle);
    if (!m_args.detail.isEmpty())
        painter.drawText(lines.detail, kPickRowDetailFlags, m_args.detail);
    if (!m_args.trailingIcon.isNull())
        paintVornaIcon(painter,
                       QRectF(width() - kPickRowPadding - kPickRowIcon, kPickRowPadding,
                              kPickRowIcon, kPickRowIcon),
                       m_args.trailingIcon, kPickRowIcon, soft);
    paintFocusRing(painter, box, kPickRowRadius);
}

}  // namespace vorna
