#include "points_card.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kPointsCardRadius = Radius::r16;
constexpr int kPointsBarHeight = 8;
constexpr int kPointsBalanceSize = 36;

QColor onPrimary(const VornaTheme &theme)
{
    return readableOn(theme.accent, theme.primary, theme.textContrast);
}

// The bar toward the next redemption, in the text's colour over a faint track.
class PointsBar final : public QWidget
{
public:
    PointsBar(qreal value, QWidget *parent)
        : QWidget(parent)
        , m_value(value)
    {
        setFixedHeight(kPointsBarHeight);
        setAccessibleName(QString::number(qRound(value * 100)) + u'%');
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &theme = VornaTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = height() / 2.0;
        QColor track = onPrimary(theme);
        track.setAlphaF(0.25);
        painter.setBrush(track);
        painter.drawRoundedRect(rect(), radius, radius);
        if (m_value <= 0)
            return;
        painter.setBrush(onPrimary(theme));
        painter.drawRoundedRect(QRectF(0, 0, width() * m_value, height()), radius, radius);
    }

private:
    qreal m_value;
};

// The tier's pill: "Your tier: " and its name in the interface language.
class TierPill final : public QWidget
{
public:
    TierPill(const LoyaltyTier &tier, QWidget *parent)
        : QWidget(parent)
    {
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
        text = new KitText({.key = [tier](const QWidget *context) -> QString {
                                return l10n::loyaltyYourTier(context) + QStringLiteral(": ") +
                                       tier.displayName(isNepali(context));
                            },
                            .style = [](const VornaTheme &t) { return xsSemibold(onPrimary(t)); },
                            .alignment = Qt::AlignCenter},
                           this);
        box->addWidget(text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

    KitText *text;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &theme = VornaTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(onPrimary(theme), 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
};

}  // namespace

qreal PointsCard::progress(const LoyaltySummaryModel &summary)
{
    if (summary.pointsRequiredForRedemption <= 0)
        return 1;
    return std::clamp(qreal(summary.balance) / qreal(summary.pointsRequiredForRedemption), 0.0,
                      1.0);
}

std::optional<qint64> PointsCard::missingPoints(const LoyaltySummaryModel &summary)
{
    const qint64 required = summary.pointsRequiredForRedemption;
    if (summary.balance >= required || required <= 0)
        return std::nullopt;
    return std::clamp<qint64>(required - summary.balance, 0, required);
}

PointsCard::PointsCard(const LoyaltySummaryModel &summary, QWidget *parent)
    : KitWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s20, Spacing::s20, Spacing::s20, Spacing::s20);
    column->setSpacing(Spacing::s12);

    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s8);
    head->addWidget(
        new KitText(
            {.key = [](const QWidget *context) { return l10n::yourPoints(context).toUpper(); },
             .style = [](const VornaTheme &t) { return xsSemibold(onPrimary(t)); },
             .letterSpacing = 1},
            this),
        1, Qt::AlignVCenter);
    if (summary.tier) {
        auto *pill = new TierPill(*summary.tier, this);
        m_tier = pill->text;
        head->addWidget(pill, 0, Qt::AlignVCenter);
    }
    column->addLayout(head);

    auto *balance = new QHBoxLayout;
    balance->setSpacing(Spacing::s8);
    const qint64 points = summary.balance;
    balance->addWidget(new KitText({.key =
                                        [points](const QWidget *context) {
                                            return formatNumberBasedOnLocale(context, points);
                                        },
                                    .style =
                                        [](const VornaTheme &t) {
                                            TextStyle style = xl_1Semibold(onPrimary(t));
                                            style.size = kPointsBalanceSize;
                                            return withTabularNums(style);
                                        }},
                                   this),
                       0, Qt::AlignBaseline);
    balance->addWidget(
        new KitText({.key = &l10n::pointsWord,
                     .style = [](const VornaTheme &t) { return mdMedium(onPrimary(t)); }},
                    this),
        1, Qt::AlignBaseline);
    column->addLayout(balance);

    column->addWidget(new PointsBar(progress(summary), this));

    const std::optional<qint64> missing = missingPoints(summary);
    const qint64 rupees = summary.redemptionDealerCreditNPR;
    m_hint =
        new KitText({.key =
                         [missing, rupees](const QWidget *context) {
                             return missing ? l10n::loyaltyRedemptionHint(context, *missing, rupees)
                                            : l10n::loyaltyReadyToRedeem(context);
                         },
                     .style = [](const VornaTheme &t) { return smRegular(onPrimary(t)); }},
                    this);
    column->addWidget(m_hint);
}

void PointsCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primary);
    painter.drawRoundedRect(rect(), kPointsCardRadius, kPointsCardRadius);
}

}  // namespace vorna
