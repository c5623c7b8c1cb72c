/*
 * Draws a delivery's progress as three rows, each a dot, a connector and a label. The card's
 * constructor turns the phase into step flags through stepsFor(), pairs them by index with three
 * localized labels, and adds one row widget per step under a heading. Each row paints itself from
 * its own flags and carries the label and state as its accessible name, which the card also keeps.
 * The phase is read only at construction.
 */
#include "timeline_card.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kStepColumn = 20;
constexpr qreal kStepDot = 14;
constexpr qreal kStepDotTop = 4;
constexpr qreal kStepLine = 2;
constexpr qreal kStepGap = 13;

// One step: the dot with its connector, and the label; read as one text.
class TimelineStep final : public KitWidget
{
public:
    TimelineStep(QString label, TimelineCard::Step step, QString accessible)
        : m_label(std::move(label))
        , m_step(step)
    {
        setAccessibleName(accessible);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setSizePolicy(policy);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QSize sizeHint() const override
    {
        // Two pixels above the label and 14 below it, rounded up to whole pixels. The lower part
        // is also what gives the connector its length.
        return {200, int(std::ceil(2 + smSemibold({}).lineHeight(textScale()) + 14))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void appearanceChanged() override
    {
        KitWidget::appearanceChanged();
        // The height from sizeHint() depends on the text scale, so the layout has to ask for it
        // again.
        updateGeometry();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_step.done ? colors.accent : colors.border);
        // Centres the dot in its column: (20 - 14) / 2 leaves 3 pixels on either side.
        const qreal dotLeft = (kStepColumn - kStepDot) / 2;
        painter.drawEllipse(QRectF(dotLeft, kStepDotTop, kStepDot, kStepDot));
        if (!m_step.last) {
            painter.setBrush(m_step.done ? colors.primary : colors.divider);
            // The connector starts 2 pixels under the dot, at 4 + 14 + 2 = 20, and runs to the
            // row's bottom edge. It meets the next row only because the card's layout spacing is
            // 0; that row's dot then begins 4 pixels down.
            painter.drawRect(QRectF(kStepColumn / 2 - kStepLine / 2, kStepDotTop + kStepDot + 2,
                                    kStepLine, height() - kStepDotTop - kStepDot - 2));
        }
        const TextStyle style = smSemibold(
            m_step.done ? colors.textPrimary
                        : readableOn(colors.textMuted, colors.surface, colors.textContrast));
        painter.setFont(style.font(textScale()));
        painter.setPen(style.color);
        painter.drawText(QRectF(kStepColumn + kStepGap, 2, width() - kStepColumn - kStepGap,
                                style.lineHeight(textScale())),
                         Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
    TimelineCard::Step m_step;
};

}  // namespace

// The step in progress counts as done too: in transit and on arrival, steps 0 and 1 are done, 1 is
// also in progress and 2 is neither. Delivered moves the current index to 2, so all are done and
// none is in progress.
std::vector<TimelineCard::Step> TimelineCard::stepsFor(LiveTrackPhase phase)
{
    const int current = phase == LiveTrackPhase::delivered ? 2 : 1;
    std::vector<Step> steps;
    for (int index = 0; index < 3; ++index) {
        steps.push_back({.done = index <= current,
                         .inProgress = index == current && phase != LiveTrackPhase::delivered,
                         .last = index == 2});
    }
    return steps;
}

TimelineCard::TimelineCard(LiveTrackPhase phase, QWidget *parent)
    : TrackingCard(false, parent)
{
    boxLayout()->setSpacing(0);
    boxLayout()->addWidget(
        new KitText({.text = l10n::history(this),
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textTertiary}}));
    boxLayout()->addSpacing(Spacing::s8);
    // Matched by index with stepsFor(), so both must keep the same length and order.
    const QString labels[] = {l10n::trackStepDispatched(this), l10n::trackStepOfd(this),
                              l10n::statusDelivered(this)};
    const std::vector<Step> steps = stepsFor(phase);
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step &step = steps[index];
        // inProgress is tested first because such a step has done set as well and would otherwise
        // be read out as done.
        const QString state = step.inProgress ? l10n::stepStateInProgress(this)
                              : step.done     ? l10n::stepStateDone(this)
                                              : l10n::stepStateNotYet(this);
        m_stepNames << labels[index] + QStringLiteral(", ") + state;
        boxLayout()->addWidget(new TimelineStep(labels[index], step, m_stepNames.back()));
    }
}

}  // namespace vorna
