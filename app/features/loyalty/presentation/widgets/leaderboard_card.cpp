#include "leaderboard_card.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kLeaderboardRadius = Radius::r16;
constexpr int kRankCircle = 28;

// The rank in a small circle of the primary colour, growing with its text.
class RankBadge final : public QWidget
{
public:
    RankBadge(qint64 rank, QWidget *parent)
        : QWidget(parent)
    {
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(Spacing::s4, Spacing::s4, Spacing::s4, Spacing::s4);
        box->addWidget(new KitText({.key =
                                        [rank](const QWidget *context) {
                                            return formatNumberBasedOnLocale(context, rank);
                                        },
                                    .style =
                                        [](const VornaTheme &t) {
                                            return xsSemibold(
                                                readableOn(t.accent, t.primary, t.textContrast));
                                        },
                                    .alignment = Qt::AlignCenter},
                                   this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSize inner = QWidget::sizeHint();
        const int side = qMax(kRankCircle, qMax(inner.width(), inner.height()));
        return {side, side};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VornaTheme::of(this).primary);
        painter.drawEllipse(QRectF(rect()));
    }
};

}  // namespace

LeaderboardCard::LeaderboardCard(const LoyaltyResponseModel &board, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s8);
    column->setSpacing(0);
    if (board.leaderboard.empty()) {
        column->setContentsMargins(Spacing::s16, Spacing::s20, Spacing::s16, Spacing::s20);
        column->addWidget(
            new KitText({.key = &l10n::noLeaderboardYet,
                         .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); },
                         .alignment = Qt::AlignHCenter},
                        this));
        return;
    }
    for (const LeaderboardEntry &entry : board.leaderboard) {
        if (m_rows > 0)
            column->addWidget(new KitDivider(ColorRole::divider, this));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, Spacing::s10, 0, Spacing::s10);
        row->setSpacing(Spacing::s12);
        row->addWidget(new RankBadge(entry.rank, this), 0, Qt::AlignVCenter);
        row->addWidget(
            new KitText({.text = entry.phoneNumberMasked,
                         .style = [](const VornaTheme &t) { return smMedium(t.textPrimary); }},
                        this),
            1, Qt::AlignVCenter);
        const qint64 cylinders = entry.totalCylinders;
        row->addWidget(new KitText({.key =
                                        [cylinders](const QWidget *context) {
                                            return formatNumberBasedOnLocale(context, cylinders);
                                        },
                                    .style =
                                        [](const VornaTheme &t) {
                                            return withTabularNums(smSemibold(t.textPrimary));
                                        },
                                    .alignment = Qt::AlignRight},
                                   this),
                       0, Qt::AlignVCenter);
        column->addLayout(row);
        ++m_rows;
    }
}

void LeaderboardCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLeaderboardRadius,
                            kLeaderboardRadius);
}

}  // namespace vorna
