/*
 * Draws a rounded notice with an icon beside an optional title and a text. The arguments are kept
 * for the widget's life, since painting asks for the background again each time with the current
 * theme. Texts can be replaced later through setTexts(), which the constructor uses as well, so
 * visibility and accessible name follow one path.
 */
#include "home_inline_banner.h"

#include "core/frame/kit_glyph.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kBannerMinHeight = 48;
constexpr int kBannerPadding = 12;
constexpr int kBannerIcon = 20;
constexpr qreal kBannerRadius = 10;

}  // namespace

// The base copies the tap action out of the arguments before they are moved into the member; base
// classes are initialised first, so this order holds.
HomeInlineBanner::HomeInlineBanner(Args args, QWidget *parent)
    : KitPressable(args.onTap, parent)
    , m_args(std::move(args))
{
    setMinimumHeight(kBannerMinHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    if (!isTapEnabled())
        setFocusPolicy(Qt::NoFocus);
    const ColorRole foreground = m_args.foreground;
    // The texts in the foreground colour as far as it reads on the banner's ground.
    const auto ink = [foreground, background = m_args.background](const VornaTheme &t) {
        // Uses the same fallback ground as paintEvent(), so the contrast is worked out against the
        // colour really painted. Change both together.
        return readableOn(resolveColor(foreground, t), background ? background(t) : t.surfaceMuted,
                          t.textContrast);
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding);
    row->setSpacing(10);
    row->addWidget(new KitGlyph(m_args.icon, kBannerIcon, foreground), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new KitText({.style = [ink](const VornaTheme &t) { return smSemibold(ink(t)); }});
    m_text = new KitText({.style = [ink](const VornaTheme &t) { return smRegular(ink(t)); }});
    texts->addWidget(m_title);
    texts->addWidget(m_text);
    row->addLayout(texts, 1);
    setTexts(m_args.title, m_args.text);
}

// An empty title hides its label, so the text stands alone. The accessible name joins both parts:
// "Offline" and "Try later" give "Offline, Try later", while an empty title gives just "Try later"
// without a stray comma.
void HomeInlineBanner::setTexts(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    setAccessibleName(title.isEmpty() ? text : title + QStringLiteral(", ") + text);
}

QString HomeInlineBanner::titleText() const
{
    return m_title->text();
}

QString HomeInlineBanner::bodyText() const
{
    return m_text->text();
}

void HomeInlineBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_args.background ? m_args.background(theme()) : theme().surfaceMuted);
    painter.drawRoundedRect(rect(), kBannerRadius, kBannerRadius);
    paintFocusRing(painter, rect(), kBannerRadius);
}

}  // namespace vorna
