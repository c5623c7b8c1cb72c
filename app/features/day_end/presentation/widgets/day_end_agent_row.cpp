/*
 * Draws one agent's card: the name, the orders and cash collected, and then either a button to
 * record the hand-over or a settled mark. The constructor decides between them from its arguments,
 * so a changed amount, connection or posting flag needs a new row, which DayEndPage::fill()
 * builds. It sets either m_record or m_settled, and paintEvent() goes by m_settled to draw the
 * check mark.
 */
#include "day_end_agent_row.h"

#include "core/format/format_to_locale.h"
#include "core/frame/fit_row.h"
#include "core/frame/vorna_card.h"
#include "core/theme/app_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The constructor keeps 18 + 6 = 24 pixels free before the settled text and paintEvent() draws the
// check mark into them, so both must use these same values.
constexpr int kAgentRowCheck = 18;
constexpr int kAgentRowCheckGap = 6;

}  // namespace

DayEndAgentRow::DayEndAgentRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *texts = new QWidget;
    auto *lines = new QVBoxLayout(texts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto *name =
        new KitText({.text = m_args.row.displayName(),
                     .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }});
    auto *detail =
        new KitText({.text = l10n::dayEndTrips(parent, m_args.row.trips) + QStringLiteral(" · ") +
                             npr(parent, double(m_args.row.collected)),
                     .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }});
    lines->addWidget(name);
    lines->addWidget(detail);
    QWidget *trail = nullptr;
    // Goes by the cash still held alone: an agent who collected nothing today and holds nothing
    // also gets the settled mark.
    if (m_args.row.unsettled != 0) {
        // Offline and while posting the button gets an empty callback, so a press records nothing.
        // Offline it is faded to half, while posting it shows as busy.
        const bool tappable = m_args.online && !m_args.posting;
        m_record = new CusButton({.label = l10n::dayEndRecord(parent),
                                  .tooltip = l10n::dayEndRecord(parent),
                                  .outlined = true,
                                  .busy = m_args.posting,
                                  .onPressed = tappable ? m_args.onRecord : std::function<void()>(),
                                  .color = ColorRole::primaryOnSurface,
                                  .borderColor = ColorRole::primaryOnSurface});
        if (!m_args.online) {
            auto *faded = new QGraphicsOpacityEffect(m_record);
            faded->setOpacity(0.5);
            m_record->setGraphicsEffect(faded);
        }
        trail = m_record;
    } else {
        // Guards the style callback against a row that is gone; it then returns a default colour.
        const QPointer<QWidget> context(this);
        const auto success = [context](const VornaTheme &) {
            return smSemibold(context ? successColor(context) : QColor());
        };
        trail = new QWidget;
        auto *mark = new QHBoxLayout(trail);
        mark->setContentsMargins(0, 0, 0, 0);
        mark->setSpacing(0);
        m_settled = new KitText({.text = l10n::dayEndSettledMark(parent), .style = success});
        // Room for the check mark, painted before the text.
        mark->addSpacing(kAgentRowCheck + kAgentRowCheckGap);
        mark->addWidget(m_settled, 0, Qt::AlignVCenter);
    }
    // The button or the mark goes under the texts when a name or a phone number beside it
    // would be cut.
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(new FitRow({.lead = texts, .trail = trail, .whole = {name, detail}, .spacing = 10}));
}

void DayEndAgentRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // Moved in by half a pixel on each side, so that the 1 pixel border lies wholly inside the
    // widget and is not cut at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VornaCard::radius,
                            VornaCard::radius);
    if (m_settled) {
        // The check mark beside "Settled", in the success colour.
        const QRect text(m_settled->mapTo(this, QPoint()), m_settled->size());
        // In the row's own coordinates, hence mapTo() above. With the text's left edge at 100 and
        // its centre at 30, the box starts at 76 across and 21 down and ends at 94, 6 pixels
        // before the text.
        const QRectF box(text.left() - kAgentRowCheck - kAgentRowCheckGap, text.center().y() - kAgentRowCheck / 2.0,
                         kAgentRowCheck, kAgentRowCheck);
        paintVornaIcon(painter, box, {QStringLiteral("check_circle")}, kAgentRowCheck,
                       successColor(this));
    }
}

}  // namespace vorna
