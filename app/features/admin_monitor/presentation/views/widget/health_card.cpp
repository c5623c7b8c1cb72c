/*
 * Builds a health card from its arguments and paints the ground it stands on. The constructor lays
 * out icon, title, lines, optional detail and optional pill. Text colours are given as functions
 * of the theme that test the colour against background(), the same ground paintEvent() fills, so
 * the two can't drift apart. statusColor() likewise serves both the pill's wash and its text.
 * background() depends on m_status, which is therefore set before any text is made.
 */
#include "health_card.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The amber of a part that needs checking.
constexpr QColor kHealthWarnAmber = hexColor(0xD97706);
constexpr qreal kHealthPillRadius = 10;
constexpr int kHealthIconSize = 24;

// The status pill: its text over a wash of the status colour.
class HealthPill final : public QWidget
{
public:
    // Adding the text to the layout makes it a child of the pill, though the card keeps a pointer
    // to it for pill().
    HealthPill(KitText *text, HealthStatus status, QWidget *parent)
        : QWidget(parent)
        , m_status(status)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The 0.14 has to equal the opacity used for the pill's text in the HealthCard
        // constructor, where the contrast is worked out against this wash.
        painter.setBrush(withOpacity(HealthCard::statusColor(m_status, this), 0.14));
        painter.drawRoundedRect(QRectF(rect()), kHealthPillRadius, kHealthPillRadius);
    }

private:
    HealthStatus m_status;
};

// Returns a key instead of finished text, so the label can be read again after a language change.
TextKey healthStatusLabel(HealthStatus status)
{
    switch (status) {
    case HealthStatus::ok:
        return &l10n::sysHealthOk;
    case HealthStatus::warn:
        return &l10n::sysHealthWarn;
    case HealthStatus::down:
        return &l10n::sysHealthDown;
    }
    // Only a value outside the enum gets here. The switch has no default, which lets the compiler
    // warn when a new status lacks its case.
    return {};
}

}  // namespace

// The context widget supplies the theme for the success and danger colours; the amber is the same
// in every theme.
QColor HealthCard::statusColor(HealthStatus status, const QWidget *context)
{
    switch (status) {
    case HealthStatus::ok:
        return successColor(context);
    case HealthStatus::warn:
        return kHealthWarnAmber;
    case HealthStatus::down:
        return VornaTheme::of(context).danger;
    }
    return {};
}

HealthCard::HealthCard(Args args, QWidget *parent)
    : KitPressable(std::move(args.onTap), parent)
    , m_status(args.status)
{
    // Without a tap there is nothing to activate, so the card is left out of the Tab order.
    if (!isTapEnabled())
        setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s14, Spacing::s14, Spacing::s14, Spacing::s14);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph(args.icon, kHealthIconSize, ColorRole::textSecondary), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    // The title key is copied, not moved like the lines and the detail, because the accessible
    // name below needs it again.
    m_title = new KitText({.key = args.title,
                           .style = [this](const VornaTheme &theme) {
                               return mdSemibold(readableOn(theme.textPrimary, background(),
                                                            theme.textContrast));
                           }});
    texts->addWidget(m_title);
    for (TextKey &line : args.lines) {
        auto *text = new KitText({.key = std::move(line),
                                  .style = [this](const VornaTheme &theme) {
                                      return smRegular(readableOn(theme.textSecondary,
                                                                  background(),
                                                                  theme.textContrast));
                                  }});
        m_lines.push_back(text);
        texts->addWidget(text);
    }
    if (args.detail) {
        m_detail = new KitText({.key = std::move(args.detail),
                                .style =
                                    [this](const VornaTheme &theme) {
                                        return smRegular(readableOn(theme.danger, background(),
                                                                    theme.textContrast));
                                    },
                                .maxLines = 3});
        texts->addWidget(m_detail);
    }
    row->addLayout(texts, 1);
    if (m_status) {
        const HealthStatus status = *m_status;
        // The text stands on two layers: the wash at 14 % over the card's ground, which on a
        // failing card is already tinted. Contrast is therefore tested against the mixed colour.
        // On a white ground the amber (217, 119, 6) gives about (250, 236, 220), since 0.14 × 217
        // + 0.86 × 255 is about 250.
        m_pill = new KitText({.key = healthStatusLabel(status),
                              .style = [this, status](const VornaTheme &theme) {
                                  const QColor color = statusColor(status, this);
                                  const QColor ground =
                                      composeOver(withOpacity(color, 0.14), background());
                                  return xsSemibold(readableOn(color, ground, theme.textContrast));
                              }});
        row->addWidget(new HealthPill(m_pill, status, this), 0, Qt::AlignTop);
    }
    // The card itself has no text for a screen reader, so it takes its title as its name, again on
    // each language change. The key is captured by value because args ends with the constructor; a
    // title without text gives an empty name.
    followLanguage(this, [this, title = args.title] {
        setAccessibleName(title.read(this).value_or(QString()));
    });
}

// A card without a tap is announced as a group, so that nobody is offered a button that does
// nothing.
QAccessible::Role HealthCard::accessibleRole() const
{
    return isTapEnabled() ? QAccessible::Button : QAccessible::Grouping;
}

// Only a failing card is tinted; ok, warn and no status keep the plain surface. The tint is mixed
// into the surface first, so callers get the colour actually seen and can test contrast against
// it.
QColor HealthCard::background() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    if (m_status == HealthStatus::down)
        return composeOver(withOpacity(theme.danger, 0.12), theme.surface);
    return theme.surface;
}

void HealthCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VornaTheme::of(this).border, 1));
    painter.setBrush(background());
    // Half a pixel inwards, or the outer half of the 1 px border would be clipped at the widget's
    // edge. The focus ring follows the same box.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, VornaCard::radius, VornaCard::radius);
    paintFocusRing(painter, box, VornaCard::radius);
}

}  // namespace vorna
