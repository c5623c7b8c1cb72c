/*
 * Draws one bordered section with an icon, a title over a body text, room for further widgets
 * below them and an optional chevron. The texts live in the two KitText children, and title() and
 * body() read them back from there. The marked state is held here and shows in two places: the
 * body style set by restyle() and the border colour chosen in paintEvent().
 */
#include "request_area_section.h"

#include "features/partnership/api/partner_icon_chip.h"

#include "core/frame/kit_glyph.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

RequestAreaSection::RequestAreaSection(VornaIcon icon, bool chevron, QWidget *parent)
    : KitWidget(parent)
    , m_title(new KitText({}))
    , m_body(new KitText({}))
    , m_extra(new QVBoxLayout)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s14, Spacing::s14, Spacing::s14, Spacing::s14);
    row->setSpacing(Spacing::s12);
    row->addWidget(new PartnerIconChip(std::move(icon)), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(Spacing::s4);
    column->addWidget(m_title);
    column->addWidget(m_body);
    m_extra->setSpacing(Spacing::s8);
    // Added while still empty; the owner of the section fills it later through extra().
    column->addLayout(m_extra);
    row->addLayout(column, 1);
    // A column capped by its button (600 px) stays beside the icon; the room left is after it.
    row->addStretch();
    if (chevron) {
        row->addWidget(
            new KitGlyph({QStringLiteral("chevron_right")}, IconSize::s20, ColorRole::textMuted), 0,
            Qt::AlignVCenter);
    }
    restyle();
}

void RequestAreaSection::setTexts(const QString &title, const QString &body)
{
    m_title->setText(title);
    m_body->setText(body);
}

// Both calls are needed: restyle() changes the body text only, while the border is painted by this
// widget and needs update().
void RequestAreaSection::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    restyle();
    update();
}

QString RequestAreaSection::title() const
{
    return m_title->text();
}

QString RequestAreaSection::body() const
{
    return m_body->text();
}

void RequestAreaSection::restyle()
{
    // Text and style travel in the same Args, so the present text is handed back along with the
    // look.
    m_title->setArgs({.text = m_title->text(),
                      .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    // Copied into the style function, which therefore keeps the old value until setMarked() calls
    // restyle() again.
    const bool marked = m_marked;
    m_body->setArgs({.text = m_body->text(), .style = [marked](const VornaTheme &theme) {
                         // The accent as it reads on the card's surface.
                         return marked ? smSemibold(readableOn(theme.accent, theme.surface,
                                                               theme.textContrast))
                                       : smRegular(theme.textSecondary);
                     }});
}

void RequestAreaSection::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_marked ? PageInk::onCard(colors).accentText : colors.border, 1));
    painter.setBrush(colors.surface);
    // The 1 px pen is centred on the path, so half a pixel is taken off each side: at width 300
    // the path runs from 0.5 to 299.5 and the stroke fills 0 to 300 unclipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::r12,
                            Radius::r12);
}

}  // namespace vorna
