#include "claim_banner.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kBannerIcon = 22;
constexpr qreal kBannerSuccessWash = 0.12;

QColor bannerFill(ClaimBanner::Tone tone, const VornaTheme &theme)
{
    switch (tone) {
    case ClaimBanner::Tone::danger:
        return theme.dangerTint;
    case ClaimBanner::Tone::success:
        return composeOver(withOpacity(VornaColors::successDark, kBannerSuccessWash),
                           theme.surface);
    case ClaimBanner::Tone::accent:
        break;
    }
    return theme.accentTint;
}

QColor bannerInk(ClaimBanner::Tone tone, const VornaTheme &theme)
{
    switch (tone) {
    case ClaimBanner::Tone::danger:
        return readableOn(theme.danger, bannerFill(tone, theme), theme.textContrast);
    case ClaimBanner::Tone::success:
        return readableOn(VornaColors::successDark, bannerFill(tone, theme), theme.textContrast);
    case ClaimBanner::Tone::accent:
        break;
    }
    return readableOn(theme.onAccentTint, bannerFill(tone, theme), theme.textContrast);
}

}  // namespace

ClaimBanner::ClaimBanner(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_tone(args.tone)
    , m_icon(args.icon)
{
    const Tone tone = m_tone;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s12 + kBannerIcon + Spacing::s12, Spacing::s12, Spacing::s12,
                            Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    if (args.title) {
        m_title = new KitText({.key = args.title,
                               .style = [tone](const VornaTheme &t) {
                                   return smSemibold(bannerInk(tone, t));
                               }});
        texts->addWidget(m_title);
    }
    if (!args.body.isEmpty() || args.bodyKey) {
        m_body = new KitText({.text = args.body,
                              .key = args.bodyKey,
                              .style = [tone](const VornaTheme &t) {
                                  return smRegular(bannerInk(tone, t));
                              }});
        texts->addWidget(m_body);
    }
    row->addLayout(texts, 1);
}

QColor ClaimBanner::fillColor() const
{
    return bannerFill(m_tone, theme());
}

QColor ClaimBanner::inkColor() const
{
    return bannerInk(m_tone, theme());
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
    const QRectF iconBox(Spacing::s12, Spacing::s12 + qMax<qreal>(0, (line - kBannerIcon) / 2),
                         kBannerIcon, kBannerIcon);
    paintVornaIcon(painter, iconBox, m_icon, kBannerIcon, inkColor());
}

}  // namespace vorna
