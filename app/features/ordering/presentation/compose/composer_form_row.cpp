/*
 * Lays out one tappable row of the composer and lets its owner change the label and value later.
 * The texts live in the KitText children, so label() and value() read them back from there instead
 * of from separate fields. The tap callback is held by the ink well that wraps the row, and tap()
 * runs that same callback from code.
 */
#include "composer_form_row.h"

#include "core/frame/kit_glyph.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"

#include <QHBoxLayout>

namespace vorna {

namespace {

constexpr int kFormRowMinHeight = 48;

}  // namespace

ComposerFormRow::ComposerFormRow(VornaIcon leading, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(new KitText({.style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}))
    , m_icon(new KitGlyph({.name = QStringLiteral("check_circle")}, IconSize::s18,
                          ColorRole::primaryOnSurface))
    , m_value(new KitText(
          {.style = [](const VornaTheme &t) { return smSemibold(PageInk::onCard(t).accentText); },
           .alignment = Qt::AlignRight}))
{
    // The content is built in an inner box because the ink well wraps one widget; the outer layout
    // then holds only the ink well.
    auto *box = new QWidget;
    box->setMinimumHeight(kFormRowMinHeight);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::s12, Spacing::s8, Spacing::s8, Spacing::s8);
    row->setSpacing(Spacing::s8);
    if (!leading.isNull())
        row->addWidget(new KitGlyph(leading, IconSize::s20, ColorRole::textSecondary));
    // Stretch 1 gives the label all spare width, which pushes the icon, value and chevron to the
    // right edge.
    row->addWidget(m_label, 1);
    row->addWidget(m_icon);
    row->addWidget(m_value);
    row->addWidget(new KitGlyph({.name = QStringLiteral("chevron_right")}, IconSize::s20,
                                ColorRole::textSecondary));
    // The check mark and the value start hidden; setValue() decides on each call whether they
    // show.
    m_icon->hide();
    m_value->hide();
    m_ink = new VornaInkWell({.onTap = std::move(onTap), .borderRadius = Radius::r12}, box);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ink);
}

void ComposerFormRow::setLabel(const QString &label)
{
    m_label->setText(label);
    m_ink->setAccessibleName(m_value->isVisible() ? label + u' ' + m_value->text() : label);
}

void ComposerFormRow::setValue(const QString &value, bool checked)
{
    m_value->setText(value);
    m_value->setVisible(!value.isEmpty());
    m_icon->setVisible(checked);
    setLabel(m_label->text());
}

QString ComposerFormRow::label() const
{
    return m_label->text();
}

QString ComposerFormRow::value() const
{
    return m_value->text();
}

void ComposerFormRow::tap()
{
    // Calling an empty std::function throws, so a row built without a callback ignores the tap.
    if (m_ink->args().onTap)
        m_ink->args().onTap();
}

}  // namespace vorna
