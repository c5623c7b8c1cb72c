/*
 * Draws the pieces the fuel-price screens share: the card frame, the section label and the
 * price-change pill. nocChangeLook() is the one place where a change string becomes a text, an
 * icon and colours. The pill stores only the string and asks for the look again whenever it
 * measures, paints or names itself, so it follows the current theme and language.
 */
#include "noc_cards.h"

#include "core/text/cus_text_style.h"
#include "core/theme/app_theme_data.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kNocCardRadius = 12;
constexpr qreal kNocCardPaddingShare = 0.04;
constexpr qreal kNocPillIcon = 16;
constexpr int kNocPillPadX = 10;
constexpr int kNocPillPadY = 4;
constexpr int kNocPillGap = 4;

bool darkSurface(const VornaTheme &theme)
{
    // Dark is judged from the surface colour itself: white has a lightness of 1, and a grey of 30
    // in each channel has about 0.12.
    return theme.surface.lightnessF() < 0.5;
}

TextStyle pillStyle(const QColor &color)
{
    return xsSemibold(color);
}

}  // namespace

QColor nocWarningColor(const VornaTheme &theme)
{
    return readableOn(VornaColors::amberDeep, theme.surface, theme.textContrast);
}

NocChangeLook nocChangeLook(const QString &change, const VornaTheme &theme)
{
    if (change == u"up") {
        const QColor warning = nocWarningColor(theme);
        // The badge sits on the plain surface but the pill's text sits on a wash of the same
        // colour, so the two are worked out separately.
        return {&l10n::nocChangeUp, VornaIcon{QStringLiteral("trending_up")}, warning,
                PageInk::toneBadge(theme, warning, kToneWash).text,
                withOpacity(warning, kToneWash)};
    }
    if (change == u"down") {
        const bool dark = darkSurface(theme);
        const QColor text =
            dark ? VornaColors::priceDownPillTextDark : VornaColors::priceDownPillTextLight;
        const QColor ground =
            dark ? VornaColors::priceDownPillGroundDark : VornaColors::priceDownPillGroundLight;
        // The text is checked against the ground laid over the surface, since that blend is what
        // lies behind it. The ground itself is returned unblended, for the pill to paint.
        return {&l10n::nocChangeDown, VornaIcon{QStringLiteral("trending_down")},
                readableOn(VornaColors::priceDownBadge, theme.surface, theme.textContrast),
                readableOn(text, composeOver(ground, theme.surface), theme.textContrast), ground};
    }
    // Reached for an empty or unknown string as well as for "none". The muted colour is adjusted
    // twice, here for the pill's muted ground and below for the badge on the surface.
    const QColor muted = readableOn(theme.textMuted, theme.surfaceMuted, theme.textContrast);
    return {&l10n::nocChangeNone, VornaIcon{QStringLiteral("trending_flat")},
            readableOn(theme.textMuted, theme.surface, theme.textContrast), muted,
            theme.surfaceMuted};
}

NocCard::NocCard(std::optional<int> padding, QWidget *parent)
    : KitWidget(parent)
    , m_padding(padding)
    , m_column(new QVBoxLayout(this))
{
    m_column->setSpacing(Spacing::s12);
    placePadding();
}

void NocCard::placePadding()
{
    int padding = m_padding.value_or(0);
    if (!m_padding) {
        const QWidget *frame = window();
        // A window 1000 wide gives 40 on each side, and one 412 wide gives 16.48, rounded to 16.
        padding = qRound((frame ? frame->width() : width()) * kNocCardPaddingShare);
    }
    m_column->setContentsMargins(padding, padding, padding, padding);
}

void NocCard::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // A given padding never changes. The automatic one depends on the window's width, so it is
    // worked out again as the card is resized.
    if (!m_padding)
        placePadding();
}

void NocCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The half-pixel inset puts the one-pixel border on whole pixels, and the extra pixel at the
    // bottom leaves room for the shadow. In a card 100 high the box runs from 0.5 to 98.5 and the
    // shadow from 2 to 100.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QColor shadow(0, 0, 0, darkSurface(colors) ? 60 : 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // Painted before the card, which then covers all but the shadow's lower rim.
    painter.drawRoundedRect(box.translated(0, 1.5), kNocCardRadius, kNocCardRadius);
    painter.setBrush(colors.surface);
    painter.setPen(QPen(colors.border, 1));
    painter.drawRoundedRect(box, kNocCardRadius, kNocCardRadius);
}

QWidget *makeNocSectionLabel(TextKey key, QWidget *parent)
{
    // The key is captured by copy because this runs after the function has returned. Capitals are
    // made at each reading, so they apply to whichever language is read; Devanagari has no case
    // and stays as it is.
    return new KitText({.key = [key](const QWidget *context) -> QString {
                            return key.read(context).value_or(QString()).toUpper();
                        },
                        .style =
                            [](const VornaTheme &theme) {
                                return xsSemibold(
                                    readableOn(theme.textMuted, theme.surface, theme.textContrast));
                            },
                        .letterSpacing = 0.7},
                       parent);
}

NocChangePill::NocChangePill(std::optional<QString> change, QWidget *parent)
    : KitWidget(parent)
    , m_change(change.value_or(QString()))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NocChangePill::readTextKeys()
{
    setAccessibleName(text());
    // The pill's width depends on its text, so a new text needs a new layout as well as a new
    // accessible name.
    updateGeometry();
}

QString NocChangePill::text() const
{
    return nocChangeLook(m_change, theme()).text.read(this).value_or(QString());
}

QSize NocChangePill::sizeHint() const
{
    // The colour does not affect the measurements, so any would do here.
    const QFontMetricsF metrics(fontOf(pillStyle(Qt::black)));
    const qreal icon = kNocPillIcon * textScale();
    const qreal width = kNocPillPadX * 2 + icon + kNocPillGap + metrics.horizontalAdvance(text());
    const qreal height = std::max(icon, metrics.height()) + kNocPillPadY * 2;
    // toSize() rounds to the nearest whole number and could cut a fraction off, so one pixel is
    // added. At scale 1 a text 30.4 wide gives 20 + 16 + 4 + 30.4 = 70.4, which rounds to 70 and
    // ends as 71.
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

void NocChangePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const NocChangeLook look = nocChangeLook(m_change, theme());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.pillGround);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const qreal icon = kNocPillIcon * textScale();
    // The padding, icon size and gap used from here on must match those in sizeHint(), or the text
    // no longer fits the pill.
    const QRectF iconBox(kNocPillPadX, (height() - icon) / 2, icon, icon);
    paintVornaIcon(painter, iconBox, look.icon, icon, look.pillText);
    painter.setFont(fontOf(pillStyle(look.pillText)));
    painter.setPen(look.pillText);
    const QRectF textBox(iconBox.right() + kNocPillGap, 0, width(), height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace vorna
