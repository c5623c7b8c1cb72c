#include "day_end_agent_row.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_card.h"
#include "core/theme/app_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAgentRowCheck = 18;

}  // namespace

DayEndAgentRow::DayEndAgentRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout = row;
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name =
        new KitText({.text = m_args.row.displayName(),
                     .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }},
                    this);
    auto *detail =
        new KitText({.text = l10n::dayEndTrips(parent, m_args.row.trips) + QStringLiteral(" · ") +
                             npr(parent, double(m_args.row.collected)),
                     .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
                    this);
    texts->addWidget(name);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    if (m_args.row.unsettled != 0) {
        const bool tappable = m_args.online && !m_args.posting;
        m_record = new CusButton({.label = l10n::dayEndRecord(parent),
                                  .tooltip = l10n::dayEndRecord(parent),
                                  .outlined = true,
                                  .busy = m_args.posting,
                                  .onPressed = tappable ? m_args.onRecord : std::function<void()>(),
                                  .color = ColorRole::primaryOnSurface,
                                  .borderColor = ColorRole::primaryOnSurface},
                                 this);
        if (!m_args.online) {
            auto *faded = new QGraphicsOpacityEffect(m_record);
            faded->setOpacity(0.5);
            m_record->setGraphicsEffect(faded);
        }
        row->addWidget(m_record, 0);
    } else {
        const QPointer<QWidget> context(this);
        const auto success = [context](const VornaTheme &) {
            return smSemibold(context ? successColor(context) : QColor());
        };
        m_settled = new KitText({.text = l10n::dayEndSettledMark(parent), .style = success}, this);
        // Room for the check mark, painted before the text.
        row->addSpacing(kAgentRowCheck + 6);
        row->addWidget(m_settled, 0, Qt::AlignVCenter);
    }
}

// The button goes under the texts when it would take more than half the row.
void DayEndAgentRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_record)
        return;
    const bool stacked = m_record->sizeHint().width() > width() / 2;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
}

void DayEndAgentRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VornaCard::radius,
                            VornaCard::radius);
    if (m_settled) {
        // The check mark beside "Settled", in the success colour.
        const QRect text = m_settled->geometry();
        const QRectF box(text.left() - kAgentRowCheck - 6, text.center().y() - kAgentRowCheck / 2.0,
                         kAgentRowCheck, kAgentRowCheck);
        paintVornaIcon(painter, box, {QStringLiteral("check_circle")}, kAgentRowCheck,
                       successColor(this));
    }
}

}  // namespace vorna
