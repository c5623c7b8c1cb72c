/*
 * Sets a trailing widget beside a lead widget, or under it when the width is too small for both.
 * fitsSideBySide() decides, and heightForWidth() and arrange() both ask it and then measure with
 * trailSize() and leadHeight(), so the reported height agrees with the placement. A hidden trail
 * is checked first in each path and leaves the lead alone with the full width.
 */
#include "fit_row.h"

#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_text.h"

#include <algorithm>

namespace vorna {

FitRow::FitRow(Args args, QWidget *parent)
    : ArrangedWidget(parent)
    , m_args(std::move(args))
{
    m_args.lead->setParent(this);
    m_args.trail->setParent(this);
}

QSize FitRow::trailSize(int width) const
{
    QSize size = m_args.trail->sizeHint();
    // The trail is capped to the row's width first, because a wrapping trail's height depends on
    // the width it really gets.
    size.setWidth(std::min(size.width(), width));
    if (m_args.trail->hasHeightForWidth())
        size.setHeight(m_args.trail->heightForWidth(size.width()));
    return size;
}

int FitRow::leadHeight(int width) const
{
    return m_args.lead->hasHeightForWidth() ? m_args.lead->heightForWidth(width)
                                            : m_args.lead->sizeHint().height();
}

bool FitRow::fitsSideBySide(int width) const
{
    if (m_args.trail->isHidden())
        return true;
    // The widest of the listed texts counts, not their sum.
    int needed = 0;
    for (const KitText *text : m_args.whole)
        needed = std::max(needed, text->wholeWidth());
    if (m_args.whole.isEmpty())
        needed = m_args.lead->sizeHint().width();
    // Uses the trail's full hint, not the capped one: needed 120, spacing 8 and a trail of 60 fit
    // from width 188, and 187 stacks. Side by side, the lead therefore gets at least the width it
    // needed.
    return needed + m_args.spacing + m_args.trail->sizeHint().width() <= width;
}

int FitRow::heightForWidth(int width) const
{
    if (m_args.trail->isHidden())
        return leadHeight(width);
    const QSize trail = trailSize(width);
    if (fitsSideBySide(width))
        return std::max(leadHeight(width - trail.width() - m_args.spacing), trail.height());
    return leadHeight(width) + m_args.spacing + trail.height();
}

QSize FitRow::sizeHint() const
{
    const QSize lead = m_args.lead->sizeHint();
    // A default QSize is invalid, so a hidden trail adds neither its width nor the spacing below.
    const QSize trail = m_args.trail->isHidden() ? QSize() : m_args.trail->sizeHint();
    const int width = lead.width() + (trail.isValid() ? m_args.spacing + trail.width() : 0);
    // The height at the width a layout gave the row: its vertical policy caps it there.
    return {width, heightForWidth(hintWidth(*this, width))};
}

QSize FitRow::minimumSizeHint() const
{
    // Stacked, as narrow as either widget lets it be.
    const int width =
        std::max(m_args.lead->minimumSizeHint().width(),
                 m_args.trail->isHidden() ? 0 : m_args.trail->minimumSizeHint().width());
    return {width, heightForWidth(std::max(1, this->width()))};
}

void FitRow::arrange()
{
    const int width = this->width();
    if (m_args.trail->isHidden()) {
        m_args.lead->setGeometry(0, 0, width, leadHeight(width));
        return;
    }
    const QSize trail = trailSize(width);
    if (fitsSideBySide(width)) {
        const int leadWidth = width - trail.width() - m_args.spacing;
        const int lead = leadHeight(leadWidth);
        // The taller of the two sets the height; when centred, a lead of 20 beside a trail of 32
        // starts at 6.
        const int height = std::max(lead, trail.height());
        const int leadTop = m_args.alignTop ? 0 : (height - lead) / 2;
        const int trailTop = m_args.alignTop ? 0 : (height - trail.height()) / 2;
        m_args.lead->setGeometry(0, leadTop, leadWidth, lead);
        m_args.trail->setGeometry(width - trail.width(), trailTop, trail.width(), trail.height());
        return;
    }
    const int lead = leadHeight(width);
    m_args.lead->setGeometry(0, 0, width, lead);
    m_args.trail->setGeometry(0, lead + m_args.spacing, trail.width(), trail.height());
}

}  // namespace vorna
