/*
 * Shows one job's name, last run, error and verdict on a painted card. The card keeps its own copy
 * of the status, and background() derives the fill from it for paintEvent and for the text styles,
 * so the inks are chosen against the colour that lies behind them. Staleness and failure are
 * independent: isStale alone picks the verdict and the fill, while ok decides about the error
 * line, so a job can read as healthy and still show an error.
 */
#include "admin_job_card.h"

#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kJobChipRadius = 10;

// The verdict's chip: its text in the verdict's colour over a wash of it.
class JobVerdictChip final : public QWidget
{
public:
    // Adding the text to the layout makes it a child of the chip, although the card creates it and
    // keeps a pointer to it.
    JobVerdictChip(KitText *text, bool stale, QWidget *parent)
        : QWidget(parent)
        , m_stale(stale)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colours and opacities must match those in the card's verdict style, which works out
        // a readable ink for this very wash.
        const QColor wash = m_stale ? withOpacity(VornaTheme::of(this).danger, 0.14)
                                    : withOpacity(successColor(this), 0.12);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), kJobChipRadius, kJobChipRadius);
    }

private:
    bool m_stale;
};

}  // namespace

AdminJobCard::AdminJobCard(const AdminJobStatus &job, QWidget *parent)
    : QWidget(parent)
    , m_job(job)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s14, Spacing::s14, Spacing::s14, Spacing::s14);
    row->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    texts->addWidget(new KitText(
        {.text = job.job, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    // Copied for the label's function, which can run after the constructor's reference to the job
    // is gone. Without a start time the text says that the job has never run.
    const std::optional<QDateTime> started = job.startedAt;
    m_lastRun = new KitText(
        {.key = [started](const QWidget *c) -> QString {
             return started ? l10n::adminJobsLastRun(c) + QStringLiteral(": ") +
                                  formatInKathmandu(*started, QStringLiteral("yMMMd jm"))
                            : l10n::adminJobsNeverRun(c);
         },
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    texts->addWidget(m_lastRun);
    // A failed job that has no error text still gets this line, only empty.
    if (job.ok == false) {
        m_error = new KitText(
            {.text = job.error.value_or(QString()),
             .style =
                 [this](const VornaTheme &theme) {
                     // The danger colour is adjusted against the card's actual fill, which is
                     // itself a danger tint when the job is stale.
                     return smRegular(readableOn(theme.danger, background(), theme.textContrast));
                 },
             .maxLines = 2});
        texts->addWidget(m_error);
    }
    row->addLayout(texts, 1);
    m_verdict = new KitText(
        {.key = job.isStale ? TextKey(&l10n::adminJobsStale) : TextKey(&l10n::adminJobsHealthy),
         .style = [stale = job.isStale, this](const VornaTheme &theme) {
             // The verdict on its chip's wash over the card.
             const QColor ink = stale ? theme.danger : successColor(this);
             // The wash is translucent, so the colour behind the text is its blend with the card.
             // At 0.14, an ink channel of 200 over a card channel of 255 gives about 247, and the
             // contrast is judged against that.
             const QColor chip = composeOver(withOpacity(ink, stale ? 0.14 : 0.12), background());
             return xsSemibold(readableOn(ink, chip, theme.textContrast));
         }});
    // Top alignment keeps the chip at its own height beside the job's name; without it the chip
    // would stretch to the height of the text column.
    row->addWidget(new JobVerdictChip(m_verdict, job.isStale, this), 0, Qt::AlignTop);
}

QColor AdminJobCard::background() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    return m_job.isStale ? theme.dangerTint : theme.surface;
}

void AdminJobCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VornaTheme::of(this).border, 1));
    painter.setBrush(background());
    // The half-pixel inset keeps the one-pixel border inside the widget, where it is not clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VornaCard::radius,
                            VornaCard::radius);
}

}  // namespace vorna
