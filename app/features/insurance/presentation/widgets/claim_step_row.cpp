/*
 * Draws one step of a claim's progress and gives it a single spoken name. The constructor puts the
 * title and an optional note to the right of a gutter, paintEvent() draws the dot and connector in
 * that gutter, and readTextKeys() joins the accessible name from the same step flags. Each place
 * tests the flags in its own order, so a change to their meaning has to be carried through all of
 * them.
 */
#include "claim_step_row.h"

#include "features/insurance/api/claim_glyph.h"
#include "features/insurance/api/claim_labels.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Left margin that keeps the text clear of the dot: the dot spans x = 1 to 14, which leaves 14
// before the text.
constexpr int kStepGutter = 28;

}  // namespace

ClaimStepRow::ClaimStepRow(const ClaimStepModel &step, bool isLast, QWidget *parent)
    : KitWidget(parent)
    , m_step(step)
    , m_last(isLast)
{
    const QString stage = step.stage;
    const bool strong = step.done || step.current;
    m_title = new KitText({.key = [stage](const QWidget *c) { return claimStageLabel(c, stage); },
                           .style = TextLook{TextStyleName::smSemibold,
                                             strong ? ColorRole::textPrimary
                                                    : ColorRole::textSecondary}});
    m_title->setAccessiblePart(true);
    auto *texts = new QVBoxLayout(this);
    // The gap below the text is part of this row's own height, so the connector, drawn down to
    // height(), runs through it.
    texts->setContentsMargins(kStepGutter, 0, 0, isLast ? 0 : Spacing::s16);
    texts->setSpacing(Spacing::s2);
    texts->addWidget(m_title);
    if (step.notApplicable || step.current) {
        m_note = new KitText({.key = step.notApplicable ? TextKey(&l10n::claimStageNotApplicable)
                                                        : TextKey(&l10n::claimStageWaiting),
                              .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        m_note->setAccessiblePart(true);
        texts->addWidget(m_note);
    }
}

QColor ClaimStepRow::dotColor() const
{
    // Tested first, so a step that is both done and rejected shows the danger colour, not success.
    if (m_step.blocked || m_step.rejected)
        return theme().danger;
    if (m_step.done)
        return ClaimGlyph::success(theme());
    if (m_step.current)
        return theme().primaryOnSurface;
    return theme().divider;
}

QString ClaimStepRow::stateLabel() const
{
    // For these two readTextKeys() already speaks the note, so a state word would be a second
    // ending.
    if (m_step.notApplicable || m_step.current)
        return QString();
    if (m_step.blocked || m_step.rejected)
        return l10n::stepStateStopped(this);
    if (m_step.done)
        return l10n::stepStateDone(this);
    return l10n::stepStateNotYet(this);
}

void ClaimStepRow::readTextKeys()
{
    QStringList parts{claimStageLabel(this, m_step.stage)};
    // Same precedence as the note in the constructor: not applicable wins over current, so the
    // spoken and the visible text agree.
    if (m_step.notApplicable)
        parts << l10n::claimStageNotApplicable(this);
    else if (m_step.current)
        parts << l10n::claimStageWaiting(this);
    const QString state = stateLabel();
    if (!state.isEmpty())
        parts << state;
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void ClaimStepRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 13 / 2 + 1 = 7.5, the middle of the dot drawn from x = 1; the 2 wide connector then covers
    // 6.5 to 8.5.
    const qreal centre = kDot / 2.0 + 1;
    // Centres the dot on the title's first line: a line height of 20 gives (20 - 13) / 2 = 3.5. A
    // line shorter than the dot would give a negative top, hence the floor of 0.
    const qreal dotTop = qMax<qreal>(0, (m_title->style().lineHeight(textScale()) - kDot) / 2);
    if (!m_last) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().divider);
        painter.drawRect(QRectF(centre - kConnector / 2.0, dotTop + kDot, kConnector,
                                height() - dotTop - kDot));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor());
    painter.drawEllipse(QRectF(1, dotTop, kDot, kDot));
}

}  // namespace vorna
