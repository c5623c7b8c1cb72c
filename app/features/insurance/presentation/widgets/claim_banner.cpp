/*
 * Shows a tinted note whose texts are child widgets, while the rounded ground and the icon are
 * painted. bannerInk is the one place that turns a tone into colours: the text styles, fillColor
 * and inkColor all ask it, so text and icon match. The styles are functions of the theme, not
 * fixed colours.
 */
#include "claim_banner.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kBannerIcon = 22;
// The banner's fill and its text and icon colour.
PageInk::Tinted bannerInk(ClaimBanner::Tone tone, const VornaTheme &theme)
{
    switch (tone) {
    case ClaimBanner::Tone::danger:
        return PageInk::tinted(theme, PageInk::Tint::danger);
    case ClaimBanner::Tone::success: {
        // Success takes its colours from a badge, whose fill and text become the banner's fill and
        // ink.
        const PageInk::Badge badge =
            PageInk::toneBadge(theme, VornaColors::successDark, kStatusWash);
        return {badge.fill, badge.text};
    }
    case ClaimBanner::Tone::accent:
        // Accent leaves the switch for the final return, which also covers a value outside the
        // enum.
        break;
    }
    return PageInk::tinted(theme, PageInk::Tint::accent);
}

}  // namespace

ClaimBanner::ClaimBanner(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_tone(args.tone)
    , m_icon(args.icon)
{
    // The style callbacks capture this copy, so they do not depend on the banner itself.
    const Tone tone = m_tone;
    auto *row = new QHBoxLayout(this);
    // The left margin leaves room for the painted icon and the gap on either side of it.
    row->setContentsMargins(Spacing::s12 + kBannerIcon + Spacing::s12, Spacing::s12, Spacing::s12,
                            Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    if (args.title) {
        m_title = new KitText({.key = args.title, .style = [tone](const VornaTheme &t) {
                                   return smSemibold(bannerInk(tone, t).ink);
                               }});
        texts->addWidget(m_title);
    }
    // The body may come as ready text or as a key; with neither, no widget is made and m_body
    // stays null.
    if (!args.body.isEmpty() || args.bodyKey) {
        m_body = new KitText(
            {.text = args.body, .key = args.bodyKey, .style = [tone](const VornaTheme &t) {
                 return smRegular(bannerInk(tone, t).ink);
             }});
        texts->addWidget(m_body);
    }
    row->addLayout(texts, 1);
}

QColor ClaimBanner::fillColor() const
{
    return bannerInk(m_tone, theme()).fill;
}

QColor ClaimBanner::inkColor() const
{
    return bannerInk(m_tone, theme()).ink;
}

void ClaimBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()), Radius::r12, Radius::r12);
    const KitText *first = m_title ? m_title : m_body;
    const qreal line = first ? first->style().lineHeight(textScale()) : kBannerIcon;
    // The icon is centred on the first line of text. A line height of 30 moves it down by (30 -
    // 22) / 2 = 4, while 20 would give -1 and is held at 0, so the icon keeps its top padding.
    const QRectF iconBox(Spacing::s12, Spacing::s12 + qMax<qreal>(0, (line - kBannerIcon) / 2),
                         kBannerIcon, kBannerIcon);
    paintVornaIcon(painter, iconBox, m_icon, kBannerIcon, inkColor());
}

}  // namespace vorna
