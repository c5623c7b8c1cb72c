/*
 * Stacks a picture over the product name and keeps the name's text, colour and size current. The
 * constructor builds the layout once; refresh() then rewrites only the label, and runs at
 * construction, on an appearance change, on a language change and at each show event.
 */
#include "gas_with_vorna.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_ink.h"
#include "frame_text.h"
#include "image_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorna {

GasWithVorna::GasWithVorna(QWidget *parent)
    : QWidget(parent)
    , m_picture(new ImageBuilder({.asset = QString::fromLatin1(pictureAsset),
                                  .width = 120,
                                  .height = 120,
                                  .fit = ImageFit::cover},
                                 this))
    , m_name(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The alignment flag centres the picture instead of letting the layout stretch its cell.
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_name);
    refresh();
}

void GasWithVorna::refresh()
{
    // Without localizations the label keeps the text it has, while the styling below still runs.
    if (AppLocalizations::of(this))
        m_name->setText(l10n::vorna(this));
    // The gold name is large text on the card or page.
    const VornaTheme &theme = VornaTheme::of(this);
    frame::styleLabel(
        m_name, xl_1Semibold(KitInk::onSurfaces(theme, VornaColors::brandGold, theme.markContrast)),
        MediaSettings::of(this).textScale);
}

bool GasWithVorna::event(QEvent *event)
{
    // The appearance event's type comes from a function call, so it is compared here rather than
    // in a switch, and the event still goes on to QWidget.
    if (event->type() == appearanceChangeEvent())
        refresh();
    return QWidget::event(event);
}

void GasWithVorna::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void GasWithVorna::showEvent(QShowEvent *event)
{
    // Text, theme and scale are looked up again on showing, so the label doesn't depend on what
    // the constructor found.
    QWidget::showEvent(event);
    refresh();
}

}  // namespace vorna
