/*
 * Shows today's order count and takings as two cards. show() picks the figures out of the
 * analytics state and stores them as plain numbers; readTexts() formats the stored numbers, so a
 * language change can redraw them without the state. The same pass fits the takings to their width
 * and chooses between a row and a stack.
 */
#include "today_stats_row.h"

#include "home_card_surface.h"

#include "features/business/presentation/analytics/dealer_analytics_state.h"

#include "core/bloc/media_settings.h"
#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QEvent>

namespace vorna {

namespace {

// Today's takings in large figures, drawn smaller rather than cut where their card is narrow.
const KitText::Args kValueArgs{
    .style = [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.primaryOnSurface)); }};

QWidget *todayStatCard(KitText *label, KitText *value, QWidget *parent)
{
    auto *card = new HomeCardSurface({}, parent);
    auto *column = new QVBoxLayout(card);
    const int padding = homeCardPadding(parent);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(value);
    return card;
}

}  // namespace

TodayStatsRow::TodayStatsRow(QWidget *parent)
    : QWidget(parent)
    , m_row(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_ordersLabel(
          new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); }}))
    , m_orders(new KitText({.style = [](const VornaTheme &t) {
        return withTabularNums(xlSemibold(t.primaryOnSurface));
    }}))
    , m_valueLabel(
          new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); }}))
    , m_value(new KitText(kValueArgs))
{
    // The same arguments and the same 0.5 are used again in readTexts(); change them together, or
    // the figure would be fitted by two different rules.
    keepWordsFitting(m_value, kValueArgs, 0.5);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(12);
    // The takings, wider than the count, get two thirds of the row.
    m_row->addWidget(todayStatCard(m_ordersLabel, m_orders, this), 1);
    // With 312 pixels and a gap of 12, stretches of 1 and 2 share out 300 as 100 and 200, as long
    // as the contents allow it.
    m_row->addWidget(todayStatCard(m_valueLabel, m_value, this), 2);
    readTexts();
}

void TodayStatsRow::show(const DealerAnalyticsState &state, const QString &today)
{
    // Cleared first, so a state that is not loaded, or a loaded one without a row for today, shows
    // zeros instead of the figures of an earlier call.
    m_orderCount = 0;
    m_revenue = 0;
    if (const auto *loaded = state.as<DealerAnalyticsLoaded>()) {
        if (const DealerAnalyticsDayModel *row = loaded->model.day(today)) {
            m_orderCount = row->orderCount;
            m_revenue = row->revenue;
        }
    }
    readTexts();
}

void TodayStatsRow::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_ordersLabel->setText(l10n::nocRangeToday(this).toUpper());
    m_valueLabel->setText(l10n::todayValueLabel(this).toUpper());
    m_orders->setText(formatNumberBasedOnLocale(this, m_orderCount));
    m_value->setText(npr(this, m_revenue));
    // The new amount may be longer than the last one, so it is fitted again; with no width there
    // is nothing to fit it to.
    if (m_value->width() > 0)
        fitWordsToWidth(*m_value, kValueArgs, m_value->width(), 0.5);
    // Chosen along with the texts, so show(), a language change and a new parent all settle the
    // direction again.
    m_row->setDirection(useStackedLayout(this) ? QBoxLayout::TopToBottom
                                               : QBoxLayout::LeftToRight);
}

void TodayStatsRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
