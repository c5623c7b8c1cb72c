/*
 * Arranges an icon, two texts and a button in a layout and paints a tinted, outlined box behind
 * them. Texts, their styles and the button's action go through setArgs, which the constructor
 * calls last to fill the children it created empty. The box resolves the accent at each paint, so
 * it follows the current theme.
 */
#include "denied_banner.h"

#include "core/frame/kit_glyph.h"
#include "core/theme/readable_color.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDeniedPadding = 14;
constexpr int kDeniedRadius = 14;
constexpr int kDeniedIconSize = 22;
constexpr int kDeniedGap = 10;
constexpr qreal kDeniedTintOpacity = 0.12;
constexpr qreal kDeniedOutlineOpacity = 0.45;

}  // namespace

DeniedBanner::DeniedBanner(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_title(new KitText({}))
    , m_message(new KitText({}))
    , m_action(new CusButton({}))
{
    // The children are created without a parent; the layouts installed on the banner hand them to
    // it, and it deletes them with itself.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kDeniedPadding, kDeniedPadding, kDeniedPadding, kDeniedPadding);
    column->setSpacing(kDeniedGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(kDeniedGap);
    row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("lock")}, kDeniedIconSize, m_args.accent),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    row->addLayout(texts, 1);
    column->addLayout(row);
    column->addWidget(m_action, 0, Qt::AlignLeft);
    // setArgs takes its argument by value, so it moves from a copy here and not from m_args into
    // itself.
    setArgs(m_args);
}

void DeniedBanner::setArgs(Args args)
{
    // From here on only m_args may be read, since args has been moved from.
    m_args = std::move(args);
    const ColorRole accent = m_args.accent;
    // The style is a function of the theme, not a finished colour, so the readable shade can be
    // worked out for whichever theme it is given. It captures the accent by value and so does not
    // depend on the banner or on later arguments.
    m_title->setArgs({.text = m_args.title, .style = [accent](const VornaTheme &theme) {
                          return smSemibold(readableOn(resolveColor(accent, theme), theme.surface,
                                                       theme.textContrast));
                      }});
    m_message->setArgs({.text = m_args.message,
                        .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_action->setArgs({.label = m_args.actionLabel,
                       .variant = CusButtonVariant::secondary,
                       .outlined = true,
                       .onPressed = m_args.onAction,
                       .textColor = accent,
                       .borderColor = accent});
    update();
}

QString DeniedBanner::title() const
{
    return m_title->text();
}

QString DeniedBanner::message() const
{
    return m_message->text();
}

QColor DeniedBanner::accentColor() const
{
    return resolveColor(m_args.accent, theme());
}

void DeniedBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The outline is 1 wide and centred on the path, so half a pixel is taken off each side: in a
    // width of 100 the path runs from 0.5 to 99.5 and the stroke fills 0 to 100 without being cut.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDeniedRadius,
                         kDeniedRadius);
    const QColor accent = accentColor();
    painter.fillPath(shape, composeOver(withOpacity(accent, kDeniedTintOpacity), theme().surface));
    painter.setPen(QPen(withOpacity(accent, kDeniedOutlineOpacity), 1));
    painter.drawPath(shape);
}

}  // namespace vorna
