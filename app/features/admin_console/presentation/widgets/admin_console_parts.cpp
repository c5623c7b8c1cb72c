/*
 * Holds the building blocks the console pages share: chips, cards, themed texts, a route action
 * and a yes/no question. Chip colours are worked out from the theme each time they are asked for,
 * with the text colour derived from the wash beneath it. A card takes its tap behaviour from
 * whether it was given an action, which fits openIfRouted(): its empty result makes a plain card.
 * The question runs as a coroutine that ends with the sheet's answer.
 */
#include "admin_console_parts.h"

#include "core/frame/vorna_card.h"
#include "core/navigation/vorna_navigator.h"
#include "core/bloc/owner.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The chip's text colour before it is made readable on its wash.
QColor chipInk(ChipTone tone, const VornaTheme &theme, const QWidget *context)
{
    switch (tone) {
    case ChipTone::accent:
        return theme.primary;
    case ChipTone::danger:
        return theme.danger;
    case ChipTone::success:
        return successColor(context);
    case ChipTone::muted:
        return theme.textMuted;
    case ChipTone::neutral:
        break;
    }
    // Neutral leaves the switch to end here, as would a value outside the enumerators.
    return theme.textSecondary;
}

}  // namespace

AdminChip::AdminChip(TextKey text, ChipTone tone, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
{
    // The style is a function, so the colour is worked out from the chip's tone and current theme
    // whenever the label asks. It calls back into this chip, which holds the label in its layout.
    m_label = new KitText({.key = std::move(text), .style = [this](const VornaTheme &) {
                               return textStyle(ThemedText{.style = TextStyleName::xsSemibold,
                                                           .color = textColor()});
                           }});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s8, Spacing::s2, Spacing::s8, Spacing::s2);
    row->addWidget(m_label);
    // Maximum keeps the chip from growing wider than its text needs when a row has room to spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor AdminChip::fill() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    switch (m_tone) {
    case ChipTone::accent:
        return theme.accentTint;
    case ChipTone::danger:
        return theme.dangerTint;
    case ChipTone::success: {
        QColor wash = successColor(this);
        // A 12% wash laid over the surface gives a solid colour, which textColor() can measure
        // contrast against: a channel of 0 over a surface channel of 255 comes to about 224.
        wash.setAlphaF(0.12);
        return composeOver(wash, theme.surface);
    }
    case ChipTone::neutral:
    case ChipTone::muted:
        break;
    }
    return theme.surfaceMuted;
}

// Starts from the tone's ink and adjusts it against fill(), so a change to a wash also changes the
// text colour.
QColor AdminChip::textColor() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    return readableOn(chipInk(m_tone, theme, this), fill(), theme.textContrast);
}

void AdminChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    // Half the height makes the ends full semicircles: a chip 20 high gets a radius of 10.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

AdminCard::AdminCard(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_card(new VornaCard(VornaCard::Direction::column, Spacing::s12))
{
    m_card->boxLayout()->setSpacing(Spacing::s6);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_onTap) {
        // The ink well wraps the whole card, so content added through column() later lies inside
        // the tap area. Without an action m_tap stays null, which setTapName() checks for.
        m_tap = new VornaInkWell({.onTap = m_onTap, .borderRadius = VornaCard::radius}, m_card);
        outer->addWidget(m_tap);
    } else {
        outer->addWidget(m_card);
    }
}

QBoxLayout *AdminCard::column() const
{
    return m_card->boxLayout();
}

void AdminCard::setTapName(const QString &name)
{
    // Named on the card as well as on the tap area, so a plain card carries the name too.
    setAccessibleName(name);
    if (m_tap)
        m_tap->setAccessibleName(name);
}

// Runs the same action as a touch on the card, without an input event; on a plain card it does
// nothing.
void AdminCard::tap() const
{
    if (m_onTap)
        m_onTap();
}

KitText *adminText(TextKey key, TextStyleName type, ColorRole color, int maxLines)
{
    return new KitText({.key = std::move(key), .style = TextLook{type, color}, .maxLines = maxLines});
}

KitText *adminPlainText(const QString &text, TextStyleName type, ColorRole color, int maxLines)
{
    return new KitText({.text = text, .style = TextLook{type, color}, .maxLines = maxLines});
}

namespace {

// path is a value so that the coroutine keeps its own copy while the pushed page is open. The
// page's result is awaited and dropped.
QCoro::Task<void> pushPath(VornaNavigator *navigator, QString path)
{
    QCoro::Task<std::any> pushed = navigator->push(path);
    co_await std::move(pushed);
}

}  // namespace

// The route is checked once, when the action is made. An empty function comes back without a
// navigator or a matching route, so callers can test the result before offering it.
std::function<void()> openIfRouted(QWidget *context, const QString &path)
{
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator || !navigator->routes().contains(path))
        return {};
    // The navigator is looked up again at the tap, and nothing happens if there is none by then.
    // context is held as a bare pointer and must still exist when the action runs.
    return [context, path] {
        if (VornaNavigator *current = VornaNavigator::of(context))
            launch(pushPath(current, path));
    };
}

}  // namespace vorna

namespace vorna {

QCoro::Task<bool> askAdminConfirm(QWidget *context, AdminConfirm confirm)
{
    // The builder holds its own copy of the texts, so it does not depend on the caller's
    // AdminConfirm.
    VornaSheetBuilder builder = [confirm](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .yesText = confirm.yesText,
                                             .title = confirm.title,
                                             .message = confirm.message,
                                             .danger = confirm.danger},
                                            &sheet);
    };
    QCoro::Task<std::optional<bool>> asking =
        showVornaSheet<bool>(context, builder, {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> yes = co_await std::move(asking);
    // Only the yes button closes the sheet with true; a sheet that ends without a value counts as
    // no.
    co_return yes.value_or(false);
}

}  // namespace vorna
