/*
 * Builds the body of a sheet from an icon, a title, an introduction, three points and two buttons.
 * The constructor creates the widgets without text; readTexts() fills them when the sheet is shown
 * and after a language change, since the localizations are looked up from the widget itself. Each
 * button closes the sheet through VornaSheet::pop() with its answer.
 */
#include "location_consent_sheet.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_text_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kConsentSheetRadius = 20;

}  // namespace

LocationConsentSheet::LocationConsentSheet(QWidget *parent)
    : VornaSheetBody({.margins = {Spacing::s20, Spacing::s8, Spacing::s20, Spacing::s24},
                      .spacing = Spacing::s10,
                      .actionsGap = 2 * Spacing::s10,
                      .actionsSpacing = Spacing::s10},
                     parent)
    , m_agree(nullptr)
    , m_notNow(nullptr)
{
    QVBoxLayout *column = this->column();
    column->addWidget(
        new KitGlyph({QStringLiteral("share_location")}, 36, ColorRole::primaryOnSurface), 0,
        Qt::AlignHCenter);
    // Labels are collected in the order of creation, on which readTexts() relies: title,
    // introduction, then the three points. A label added or moved here needs the same change
    // there.
    const auto text = [this](std::function<TextStyle(const VornaTheme &)> style,
                             Qt::Alignment alignment) {
        auto *label = new KitText({.style = std::move(style), .alignment = alignment});
        m_texts.push_back(label);
        return label;
    };
    column->addWidget(
        text(TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}, Qt::AlignHCenter));
    column->addWidget(
        text(TextLook{TextStyleName::smRegular, ColorRole::textSecondary}, Qt::AlignHCenter));
    column->addSpacing(6);
    for (const char *icon : {"timer", "visibility", "notifications"}) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new KitGlyph({QString::fromLatin1(icon)}, 22, ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
        row->addWidget(
            text(TextLook{TextStyleName::smRegular, ColorRole::textPrimary}, Qt::AlignLeft), 1);
        column->addLayout(row);
    }
    // Spare height gathers below the points, so the content stays at the top.
    column->addStretch(1);
    m_agree = new CusButton({.onPressed = [this] { VornaSheet::pop(this, true); }});
    actions()->addWidget(m_agree);
    m_notNow = new VornaTextButton(QString(), [this] { VornaSheet::pop(this, false); });
    actions()->addWidget(m_notNow, 0, Qt::AlignHCenter);
}

VornaSheetOptions LocationConsentSheet::sheetOptions()
{
    // The backdrop is transparent because paintEvent() draws the surface; an opaque one would show
    // behind the rounded corners.
    return {.backgroundColor = ColorRole::transparent,
            .isScrollControlled = true,
            .showDragHandle = true};
}

void LocationConsentSheet::readTexts()
{
    // The texts come from where the sheet is shown.
    if (!AppLocalizations::of(this))
        return;
    // One text for each entry of m_texts, in the same order. The loop runs over the labels, so
    // this array must not be shorter than that list.
    const QString texts[] = {l10n::shareLocConsentTitle(this), l10n::shareLocConsentIntro(this),
                             l10n::shareLocConsentPoint1(this), l10n::shareLocConsentPoint2(this),
                             l10n::shareLocConsentPoint3(this)};
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        m_texts[i]->setText(texts[i]);
    // The arguments are read, changed and set again as a whole, which keeps the onPressed handler
    // given in the constructor.
    CusButton::Args agree = m_agree->args();
    agree.label = l10n::shareLocConsentAgree(this);
    agree.tooltip = agree.label;
    m_agree->setArgs(std::move(agree));
    m_notNow->setLabel(l10n::shareLocConsentNotNow(this));
}

void LocationConsentSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

void LocationConsentSheet::showEvent(QShowEvent *event)
{
    readTexts();
    VornaSheetBody::showEvent(event);
}

void LocationConsentSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape reaches 20 below the widget and is clipped to it, so only the top corners look
    // round. At a height of 400 the path ends at 420, and the lower arcs between 400 and 420 are
    // cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kConsentSheetRadius), kConsentSheetRadius,
                         kConsentSheetRadius);
    painter.setClipRect(rect());
    painter.fillPath(shape, theme().surface);
}

}  // namespace vorna
