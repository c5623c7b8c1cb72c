/*
 * Draws the platform's health as a banner with the number of problems above a column of cards, one
 * for each part watched. The cubit's states reach show(), which sets the loading and error views,
 * empties the column and calls showHealth() for a loaded state only. showHealth() turns the health
 * model into card arguments, using small helpers that choose a line, a status and a failure
 * detail, and then builds the cards in that order. Retry, pull to refresh and a regained
 * connection all lead back to the cubit, whose next state redraws the page.
 */
#include "admin_system_health_page.h"

#include "widget/health_card.h"

#include "features/admin/api/admin_platform_routes.h"

#include "core/bloc/owner.h"
#include "core/format/time_calculator.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "flavors.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kHealthBannerRadius = 12;
constexpr int kHealthBannerIcon = 22;

// The problem count on a pale success or danger ground.
class HealthBanner final : public QWidget
{
public:
    // Passes its text widget back through text, which must not be null; the banner remains its
    // parent, so the pointer is good only as long as the banner is.
    HealthBanner(int problems, KitText **text, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_problems(problems)
    {
        auto *row = new QHBoxLayout(this);
        // The icon is painted in the left margin.
        row->setContentsMargins(Spacing::s14 + kHealthBannerIcon + Spacing::s10, Spacing::s12,
                                Spacing::s14, Spacing::s12);
        // Zero problems is the only good case, and it picks the wording, the icon and the colour
        // alike.
        const bool good = problems == 0;
        *text = new KitText(
            {.key = good ? TextKey(&l10n::sysHealthAllGood)
                         : TextKey([problems](const QWidget *c) {
                               return l10n::sysHealthNeedsAttention(c, QString::number(problems));
                           }),
             .style = [this](const VornaTheme &theme) {
                 // The colour is worked out against ground(), the tint as it looks on the surface,
                 // because contrast can't be judged against a translucent colour. Capturing this
                 // is fine as the text is a child of the banner.
                 return mdSemibold(readableOn(theme.textPrimary, ground(), theme.textContrast));
             }});
        row->addWidget(*text, 1);
    }

    // The opaque equivalent of what paintEvent() draws: 12% wash over 88% surface, so a channel of
    // 200 over 255 gives about 248. The opacity must stay the same in both places, or the text and
    // icon would be matched to a ground that isn't there.
    QColor ground() const
    {
        const VornaTheme &theme = VornaTheme::of(this);
        const QColor wash = m_problems == 0 ? successColor(this) : theme.danger;
        return composeOver(withOpacity(wash, 0.12), theme.surface);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const VornaTheme &theme = VornaTheme::of(this);
        const bool good = m_problems == 0;
        const QColor wash = good ? successColor(this) : theme.danger;
        painter.setBrush(withOpacity(wash, 0.12));
        painter.drawRoundedRect(QRectF(rect()), kHealthBannerRadius, kHealthBannerRadius);
        // Centred by height in the strip that the constructor's left margin keeps free: a banner
        // 50 high puts the 22 pixel icon 14 from the top. The inset and the icon size must match
        // that margin, or the icon runs into the text.
        const QRectF icon(Spacing::s14, (height() - kHealthBannerIcon) / 2.0, kHealthBannerIcon,
                          kHealthBannerIcon);
        paintVornaIcon(painter, icon,
                       {.name = good ? QStringLiteral("check_circle") : QStringLiteral("error")},
                       kHealthBannerIcon, readableOn(wash, ground(), theme.markContrast));
    }

private:
    int m_problems;
};

QString healthAgo(const QWidget *context, const std::optional<QDateTime> &time)
{
    return time ? timeAgo(context, *time) : QString();
}

// Checked in order, so a channel that isn't configured says so even if it has sent something
// before; the time of the last success is read only once it is known to exist.
TextKey channelLine(const DeliveryChannelHealth &channel)
{
    if (!channel.configured)
        return &l10n::sysHealthNotConfigured;
    if (!channel.lastSuccessAt)
        return &l10n::sysHealthNeverSent;
    const QDateTime sent = *channel.lastSuccessAt;
    // The moment is captured rather than its wording, so the age is computed when the text is
    // made.
    return [sent](const QWidget *c) { return l10n::sysHealthLastSent(c, timeAgo(c, sent)); };
}

// The failures in a row and the last error; none below one failure.
TextKey failureDetail(qint64 failures, const std::optional<QString> &error)
{
    if (failures < 1)
        return {};
    // A missing error becomes an empty string, so the number of failures is still shown without
    // one.
    return [failures, last = error.value_or(QString())](const QWidget *c) {
        return l10n::sysHealthFailures(c, QString::number(failures), last);
    };
}

// Down outranks the failure count: a channel that is not down is ok with 0 failures and warns from
// the first one.
HealthStatus channelStatus(const DeliveryChannelHealth &channel)
{
    if (channel.isDown())
        return HealthStatus::down;
    return channel.consecutiveFailures < 1 ? HealthStatus::ok : HealthStatus::warn;
}

// Opens a route from a card's tap, and does nothing if the page has no navigator.
void pushFrom(QWidget *page, const Route<> &route)
{
    // The navigator and route are parameters, not captures, because a coroutine copies its
    // parameters into its own frame, while the captures would die with this temporary lambda. The
    // QPointer turns null if the navigator is destroyed before the push.
    if (VornaNavigator *navigator = VornaNavigator::of(page))
        launch([](QPointer<VornaNavigator> nav, Route<> to) -> QCoro::Task<void> {
            if (nav)
                co_await nav->push(to);
        }(navigator, route));
}

}  // namespace

// Gives the two largest units, cut down and not rounded. 93784 seconds make 1 day and 26 hours in
// all, and 26 % 24 leaves "1d 2h"; 3900 seconds give "1h 5m", and anything under a minute gives
// "0m".
QString AdminSystemHealthPage::uptimeText(qint64 seconds)
{
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60;
    if (days >= 1)
        return QStringLiteral("%1d %2h").arg(days).arg(hours % 24);
    if (hours >= 1)
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
    return QStringLiteral("%1m").arg(minutes);
}

AdminSystemHealthPage::AdminSystemHealthPage(std::unique_ptr<SystemHealthCubit> cubit,
                                             QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    // Wraps the state view so that a regained connection loads again without the user having to
    // press retry.
    m_connectivity =
        new ConnectivityWrapper({.onReconnect = [this] { m_cubit->load(); }}, m_state);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::sysHealthTitle)), .body = m_connectivity},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening starts before load() so that its states are caught, and show() is called once by
    // hand for the state the cubit already has.
    m_subscription = m_cubit->listen([this](const SystemHealthState &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load();
}

AdminSystemHealthPage::~AdminSystemHealthPage()
{
    // Dropped before close(), so that a state sent while closing can't reach a page that is being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> AdminSystemHealthPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

void AdminSystemHealthPage::show(const SystemHealthState &state)
{
    using Status = SystemHealthState::Status;
    m_state->setLoading(state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // Runs for loading and error states too, so old figures never stay in the column behind them.
    // The card list and the banner pointer are reset with it because they point at the widgets
    // being retired.
    retireLayoutItems(m_column);
    m_cards.clear();
    m_banner = nullptr;
    if (state.status == Status::loaded)
        showHealth(state.health);
}

// Expects show() to have emptied the column and the card list, since it only appends.
void AdminSystemHealthPage::showHealth(const SystemHealth &health)
{
    const TextLook small{TextStyleName::xsRegular, ColorRole::textSecondary};
    // The number comes from the health model and isn't counted from the cards below, so changing
    // when a card warns doesn't by itself change the banner.
    m_column->addWidget(new HealthBanner(health.problemCount(), &m_banner));
    if (health.checkedAt) {
        const QDateTime checked = *health.checkedAt;
        m_column->addWidget(new KitText(
            {.key = [checked](const QWidget *c) {
                 return l10n::sysHealthCheckedAt(c, healthAgo(c, checked));
             },
             .style = small}));
    }
    // Copied out of health, as are the values below, because the text functions live on in the
    // cards after this reference may have gone.
    const qint64 uptime = health.uptimeSeconds;
    // Arguments are gathered first and made into widgets in one loop at the end, so the order of
    // the push_back calls is the order on the page.
    std::vector<HealthCard::Args> cards;
    cards.push_back(
        {.icon = VornaIcon{QStringLiteral("dns")},
         .title = &l10n::sysHealthServer,
         .lines = {[uptime](const QWidget *c) {
                       return l10n::sysHealthServerUp(c, uptimeText(uptime));
                   },
                   health.databaseConnected ? TextKey(&l10n::sysHealthDbConnected)
                                            : TextKey(&l10n::sysHealthDbDisconnected)},
         .status = health.databaseConnected ? HealthStatus::ok : HealthStatus::down});
    const std::optional<qint64> credits = health.smsCredits;
    const qint64 threshold = health.smsCreditThreshold;
    HealthStatus sms = HealthStatus::ok;
    // Not channelStatus(), because low credit counts here as well: with no failures and low credit
    // the card still warns. Down is tested first so that a warning can't hide it.
    if (health.sms.isDown())
        sms = HealthStatus::down;
    else if (health.smsCreditLow || health.sms.consecutiveFailures > 0)
        sms = HealthStatus::warn;
    cards.push_back(
        {.icon = VornaIcon{QStringLiteral("sms")},
         .title = &l10n::sysHealthSms,
         .lines = {credits ? TextKey([credits, threshold](const QWidget *c) {
                       return l10n::sysHealthSmsCredits(c, QString::number(*credits),
                                                        QString::number(threshold));
                   })
                           : TextKey(&l10n::sysHealthSmsCreditsUnknown),
                   channelLine(health.sms)},
         .status = sms,
         .detail = failureDetail(health.sms.consecutiveFailures, health.sms.lastError)});
    cards.push_back({.icon = VornaIcon{QStringLiteral("mail")},
                     .title = &l10n::sysHealthEmail,
                     .lines = {channelLine(health.email)},
                     .status = channelStatus(health.email),
                     .detail = failureDetail(health.email.consecutiveFailures,
                                             health.email.lastError)});
    const std::optional<QDateTime> nocLast = health.nocLastSuccessAt;
    HealthStatus noc = health.nocConsecutiveFailures < 1 ? HealthStatus::ok : HealthStatus::warn;
    // Applied last so that it overrides the count: two failures alone give a warning, but with
    // nocFailing set the card is down whatever the count.
    if (health.nocFailing)
        noc = HealthStatus::down;
    cards.push_back(
        {.icon = VornaIcon{QStringLiteral("local_gas_station")},
         .title = &l10n::sysHealthNoc,
         .lines = {nocLast ? TextKey([nocLast](const QWidget *c) {
                       return l10n::sysHealthNocLast(c, healthAgo(c, nocLast));
                   })
                           : TextKey(&l10n::sysHealthNocNever)},
         .status = noc,
         .detail = failureDetail(health.nocConsecutiveFailures, health.nocLastError),
         .onTap = [this] { pushFrom(this, kNocPriceByLocationRoute); }});
    const std::vector<AdminJobStatus> stale = health.staleJobs();
    QStringList staleNames;
    for (const AdminJobStatus &job : stale)
        staleNames.append(job.job);
    const qint64 jobCount = qint64(health.jobs.size());
    cards.push_back(
        {.icon = VornaIcon{QStringLiteral("schedule")},
         .title = &l10n::sysHealthJobs,
         .lines = {stale.empty() ? TextKey([jobCount](const QWidget *c) {
                       return l10n::sysHealthJobsOk(c, QString::number(jobCount));
                   })
                                 : TextKey([names = staleNames.join(QStringLiteral(", "))](
                                               const QWidget *c) {
                                       return l10n::sysHealthJobsStale(c, names);
                                   })},
         .status = stale.empty() ? HealthStatus::ok : HealthStatus::warn,
         .onTap = [this] { pushFrom(this, kAdminJobsRoute); }});
    // Joined without a separator, so the base URL has to end in a slash for the address shown to
    // be right.
    const QString healthUrl = F::baseUrlV2() + QStringLiteral("health");
    cards.push_back({.icon = VornaIcon{QStringLiteral("notifications_active")},
                     .title = &l10n::sysHealthUptime,
                     .lines = {[healthUrl](const QWidget *c) {
                         return l10n::sysHealthUptimeBody(c, healthUrl);
                     }}});
    for (HealthCard::Args &args : cards) {
        // The arguments are moved out, so the vector's entries must not be read after this loop;
        // m_cards keeps plain pointers to cards that the column's widget owns.
        auto *card = new HealthCard(std::move(args));
        m_cards.push_back(card);
        m_column->addWidget(card);
    }
    m_column->addWidget(new KitText({.key = &l10n::sysHealthAlertsNote, .style = small}));
    // The stretch takes up spare height at the bottom, which keeps the cards together at the top
    // on a tall window.
    m_column->addStretch(1);
}

}  // namespace vorna
