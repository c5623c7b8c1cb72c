/*
 * Draws one progress step as a marker beside a label. Whether the step is done or last is fixed at
 * construction; only the label can change, through setLabel, which also renews the text for screen
 * readers. The marker takes its colours from the theme at each paint.
 */
#include "partner_step.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kPartnerStepDot = 24;
constexpr int kPartnerStepGap = 18;
constexpr qreal kPartnerStepLine = 2;

// The circle of a step with the line down to the next one.
class PartnerStepMarker final : public KitWidget
{
public:
    PartnerStepMarker(bool done, bool last, QWidget *parent)
        : KitWidget(parent)
        , m_done(done)
        , m_last(last)
    {
        setFixedWidth(kPartnerStepDot);
        // A minimum and not a fixed height, so the marker can stretch with a label taller than the
        // circle.
        setMinimumHeight(kPartnerStepDot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &colors = theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(0, 0, kPartnerStepDot, kPartnerStepDot);
        if (!m_last) {
            // Centred under the circle: 24 / 2 - 2 / 2 = 11, so the line covers x from 11 to 13.
            painter.fillRect(QRectF(dot.center().x() - kPartnerStepLine / 2, dot.bottom(),
                                    kPartnerStepLine, height() - dot.bottom()),
                             m_done ? colors.primaryOnSurface : colors.border);
        }
        if (m_done) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.primaryOnSurface);
            painter.drawEllipse(dot);
            paintVornaIcon(painter, dot, {QStringLiteral("check")}, IconSize::s16, colors.surface);
        } else {
            painter.setPen(QPen(colors.borderStrong, kPartnerStepLine));
            painter.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on the outline, so the inset of 1 keeps the stroke
            // within the 24 box instead of being cut at its edges.
            painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
        }
    }

private:
    bool m_done;
    bool m_last;
};

}  // namespace

PartnerStep::PartnerStep(bool done, bool last, QWidget *parent)
    : QWidget(parent)
    , m_done(done)
    , m_label(new KitText({}))
{
    auto *row = new QHBoxLayout(this);
    // The space between steps belongs to the upper one, so the last step adds none.
    row->setContentsMargins(0, 0, 0, last ? 0 : kPartnerStepGap);
    row->setSpacing(Spacing::s12);
    row->addWidget(new PartnerStepMarker(done, last, this));
    row->addWidget(m_label, 1, Qt::AlignTop);
}

QString PartnerStep::label() const
{
    return m_label->text();
}

void PartnerStep::setLabel(const QString &label)
{
    // Copied so that the style function holds no pointer to this step. It picks weight and colour
    // from the theme it is handed.
    const bool done = m_done;
    m_label->setArgs({.text = label, .style = [done](const VornaTheme &theme) {
                          return done ? mdSemibold(theme.textPrimary)
                                      : mdRegular(theme.textSecondary);
                      }});
    // The state is otherwise told only by drawing and font weight, so it is added to the name in
    // words.
    setAccessibleName(label + u", " +
                      (done ? l10n::stepStateDone(this) : l10n::stepStateNotYet(this)));
}

}  // namespace vorna
