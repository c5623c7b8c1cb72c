/*
 * Shows the notification settings as switches and time fields over the cubit, plus an availability
 * switch backed by the alert subscriptions. switchRow() ties a switch to a field through one
 * setter, which serves both to write a tap and to read the value back. A tap goes to the cubit as
 * a whole changed set and returns through show(), which redraws the rows collected in m_rows. The
 * availability switch follows the subscription list instead, through showAvailability(). Rows,
 * texts and the save bar have to exist before the constructor's first show(), which uses them
 * unchecked.
 */
#include "notification_prefs_page.h"

#include "features/setting/api/setting_routes.h"
#include "features/subscription/api/alert_subscriptions.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/save_status_bar.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/location/coverage_areas.h"
#include "core/navigation/shell_hooks.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPrefsCardPadding = 16;
constexpr int kPrefsDefaultHour = 22;
constexpr int kPrefsIconSize = 20;

using Prefs = NotificationPrefsModel;

const TextLook kPrefsTitle{TextStyleName::mdMedium, ColorRole::textPrimary};
const TextLook kPrefsSubtitle{TextStyleName::smRegular, ColorRole::textSecondary};
const TextLook kPrefsCaption{TextStyleName::xsSemibold, ColorRole::textSecondary};

// A pressable line with an icon, texts and a chevron.
class PrefsLinkRow final : public KitPressable
{
public:
    // Takes over texts: adding it to the layout makes this row its parent, so the caller must not
    // delete it.
    PrefsLinkRow(const char *icon, QWidget *texts, std::function<void()> onTap)
        : KitPressable(std::move(onTap))
    {
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, Spacing::s8, 0, 0);
        line->setSpacing(Spacing::s12);
        line->addWidget(new KitGlyph({QString::fromLatin1(icon), true}, kPrefsIconSize,
                                     ColorRole::primaryOnSurface));
        line->addWidget(texts, 1);
        line->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, kPrefsIconSize,
                                     ColorRole::textSecondary));
    }
};

// Reads "H:mm" text and falls back piece by piece: "7" gives 07:00, "x:15" gives 22:15, "7:xx"
// gives 07:00. Numbers that form no valid time, as in "25:30", give 22:00 as a whole, so the
// picker is handed a valid time for any text.
QTime storedTime(const QString &text)
{
    const QStringList parts = text.split(u':');
    bool hourRead = false;
    int hour = parts.value(0).toInt(&hourRead);
    if (!hourRead)
        hour = kPrefsDefaultHour;
    bool minuteRead = false;
    int minute = parts.size() > 1 ? parts[1].toInt(&minuteRead) : 0;
    if (!minuteRead)
        minute = 0;
    const QTime time(hour, minute);
    return time.isValid() ? time : QTime(kPrefsDefaultHour, 0);
}

QCoro::Task<void> openAddressPage(QWidget *context)
{
    VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        co_return;
    // The navigator is the owner, not the page, as it is the one that carries the pushed route.
    const Owner owner(navigator);
    co_await owner.call(navigator->push(kYourAddressRoute, std::optional<nlohmann::ordered_json>()));
}

}  // namespace

// A row that show() can find by name. toggle is null for rows without a switch, which are listed
// to be shown or hidden; value is empty where the switch does not mirror a field of the set.
struct NotificationPrefsPage::Row
{
    QString field;
    QWidget *row = nullptr;
    CusAdaptiveSwitch *toggle = nullptr;
    std::function<bool(const Prefs &)> value;
};

// Subscriptions and the user's identity are looked up through parent, so it has to be in place,
// within the provider's scope, before the page is made. Without subscriptions m_alerts is null and
// the code using it returns early.
NotificationPrefsPage::NotificationPrefsPage(std::unique_ptr<NotificationPrefsCubit> cubit,
                                             QString rawLocation, QString locationLabel,
                                             QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_rawLocation(std::move(rawLocation))
    , m_locationLabel(std::move(locationLabel))
    , m_alerts(ProviderScope::find<AlertSubscriptions>(parent))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPrefsCardPadding, kPrefsCardPadding, kPrefsCardPadding,
                               kPrefsCardPadding * 2);
    column->setSpacing(Spacing::s12);
    // Returns the card so that a caller can hide it as a whole; hiding just the row inside would
    // leave an empty frame.
    const auto card = [column](std::initializer_list<QWidget *> rows) {
        auto *box = new VornaCard(VornaCard::Direction::column, kPrefsCardPadding);
        box->boxLayout()->setSpacing(Spacing::s12);
        for (QWidget *row : rows)
            box->boxLayout()->addWidget(row);
        column->addWidget(box);
        return box;
    };
    // The set arrives by value, so the setter changes a copy and hands it back. The set held in
    // the cubit's state changes when save() emits, not here.
    const auto flag = [](bool Prefs::*field) {
        return [field](Prefs prefs, bool on) {
            prefs.*field = on;
            return prefs;
        };
    };

    card({switchRow(QStringLiteral("orderStatus"), &l10n::orderStatusUpdates, {},
                    flag(&Prefs::orderStatus))});
    auto *addressTexts = new QWidget;
    auto *addressColumn = new QVBoxLayout(addressTexts);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->setSpacing(2);
    addressColumn->addWidget(
        new KitText({.key = [](const QWidget *c) { return l10n::alertsForPricesAt(c).toUpper(); },
                     .style = kPrefsCaption}));
    m_addressText = new KitText(
        {.text = m_locationLabel.isEmpty() ? m_rawLocation : m_locationLabel,
         .style = kPrefsTitle});
    addressColumn->addWidget(m_addressText);
    auto *addressRow = new PrefsLinkRow("location_on", addressTexts,
                                        [this] { launch(openAddressPage(this)); });
    // Set once and not through followLanguage(), because the text is the address itself and not a
    // translation.
    addressRow->setAccessibleName(m_addressText->text());
    // Listed without a switch or a reader, so show() controls its visibility and nothing else. It
    // shares a card with the price switch, hence the line is hidden and not the card.
    m_rows.push_back({QStringLiteral("address"), addressRow, nullptr, {}});
    card({switchRow(QStringLiteral("priceChange"), &l10n::priceChangeAlerts, {},
                    flag(&Prefs::priceChange)),
          addressRow});
    card({switchRow(QStringLiteral("areaAvailability"), &l10n::areaAvailabilityAlerts, {},
                    flag(&Prefs::areaAvailability))});
    auto *availability = new CusAdaptiveSwitch(false, [this](bool on) { toggleAvailability(on); });
    auto *availabilityRow = new QWidget;
    {
        auto *line = new QHBoxLayout(availabilityRow);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new KitText({.key = &l10n::notifyWhenGasAvailable, .style = kPrefsTitle}),
                        1);
        line->addWidget(availability);
        followLanguage(availability, [availability] {
            availability->setAccessibleName(l10n::notifyWhenGasAvailable(availability));
        });
    }
    // The card itself is listed, so it vanishes whole. The reader stays empty because this switch
    // has no field in the set; show() would otherwise overwrite what showAvailability() sets.
    m_rows.push_back({QStringLiteral("availability"), card({availabilityRow}), availability, {}});
    card({switchRow(QStringLiteral("promotions"), &l10n::promotionalNotifications, {},
                    flag(&Prefs::promotions))});
    QWidget *billing = card({switchRow(QStringLiteral("billing"), &l10n::billingNotifications, {},
                                       flag(&Prefs::billing))});
    // Called after card() has put the widget into the column: setVisible(true) on a widget without
    // a parent would open it as a window of its own. Hiding it does not remove the flag from what
    // is saved, since the set is sent whole.
    billing->setVisible(ShellHooks(parent).identity().userType == UserType::business);
    card({switchRow(QStringLiteral("emailChannel"), &l10n::emailUpdatesTitle,
                    &l10n::emailUpdatesBody, flag(&Prefs::emailChannel)),
          switchRow(QStringLiteral("marketingEmail"), &l10n::marketingEmailTitle,
                    &l10n::marketingEmailBody, flag(&Prefs::marketingEmail))});
    auto *times = new QWidget;
    {
        auto *line = new QHBoxLayout(times);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(Spacing::s12);
        // value is a reference to the member pointer, so the two calls below fill m_fromText and
        // m_toText for show(). start is copied into the tap handler, which runs long after this
        // lambda is gone.
        const auto box = [this, line](TextKey caption, KitText *&value, bool start) {
            auto *texts = new QWidget;
            auto *stack = new QVBoxLayout(texts);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(2);
            stack->addWidget(new KitText({.key = caption, .style = kPrefsCaption}));
            value = new KitText({.style = kPrefsTitle});
            stack->addWidget(value);
            auto *pressable = new PrefsLinkRow("schedule", texts,
                                               [this, start] { launch(pickTime(start)); });
            followLanguage(pressable, [pressable, caption] {
                pressable->setAccessibleName(caption.read(pressable).value_or(QString()));
            });
            line->addWidget(pressable, 1);
        };
        box(&l10n::customDateFrom, m_fromText, true);
        box(&l10n::customDateTo, m_toText, false);
    }
    m_rows.push_back({QStringLiteral("quietTimes"), times, nullptr, {}});
    card({switchRow(QStringLiteral("quietHoursEnabled"), &l10n::quietHours,
                    &l10n::quietHoursDescription, flag(&Prefs::quietHoursEnabled)),
          times});
    m_saveBar = new SaveStatusBar({.onRetry = [this] { m_cubit->retry(); }});
    column->addWidget(m_saveBar);
    column->addStretch(1);

    m_state = new ReadStateView(
        {.loading = true,
         .onRetry = [this] { m_cubit->load(); },
         .child = new VornaContentWidth(VornaScaffold::scrollingBody(content))});
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::notificationPreferences)), .body = m_state},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // The listener is in place before load() starts, so the loading state and the answer both
    // reach show(). The direct call to show() draws the state the cubit holds already.
    m_subscription = m_cubit->listen([this](const NotificationPrefsState &state) { show(state); });
    if (m_alerts) {
        m_alertsChange = m_alerts->onChange([this] { showAvailability(); });
        launch(m_alerts->refresh());
    }
    show(m_cubit->state());
    m_cubit->load();
}

// Defined here, where Row is a complete type, because destroying the rows needs its definition.
NotificationPrefsPage::~NotificationPrefsPage() = default;

// Builds a titled switch and registers it under field. The reader is derived from the setter: if
// setting the field to true leaves the set equal to itself, the field was true already. With
// promotions off, the changed copy differs, so the switch shows off. This works as long as set
// changes that one field and the model's comparison covers it.
QWidget *NotificationPrefsPage::switchRow(
    const QString &field, TextKey title, TextKey subtitle,
    std::function<NotificationPrefsModel(NotificationPrefsModel, bool)> set)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText({.key = title, .style = kPrefsTitle}));
    if (subtitle)
        texts->addWidget(new KitText({.key = subtitle, .style = kPrefsSubtitle}));
    line->addLayout(texts, 1);
    // The set is read at the moment of the tap, so changes made through other rows since the page
    // was built are kept. Before the first load there is no set, and the tap saves nothing.
    auto *toggle = new CusAdaptiveSwitch(true, [this, set](bool on) {
        if (const std::optional<Prefs> &shown = m_cubit->state().prefs)
            m_cubit->save(set(*shown, on));
    });
    followLanguage(toggle, [toggle, title] {
        toggle->setAccessibleName(title.read(toggle).value_or(QString()));
    });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    // What the switch shows: the field the setter writes, read back from a set.
    const auto value = [set](const Prefs &prefs) { return set(prefs, true) == prefs; };
    m_rows.push_back({field, row, toggle, value});
    return row;
}

// Null has two meanings: no row of that name, or a row without a switch, such as "address".
CusAdaptiveSwitch *NotificationPrefsPage::switchOf(const QString &field) const
{
    for (const Row &row : m_rows) {
        if (row.field == field)
            return row.toggle;
    }
    return nullptr;
}

// show() uses the result without a check, so the names it asks for must match those registered in
// the constructor.
QWidget *NotificationPrefsPage::rowOf(const QString &field) const
{
    for (const Row &row : m_rows) {
        if (row.field == field)
            return row.row;
    }
    return nullptr;
}

void NotificationPrefsPage::show(const NotificationPrefsState &state)
{
    // Neither a set nor an error means the first answer is still due, which counts as loading too.
    m_state->setLoading(state.loading || (!state.prefs && !state.loadError));
    // The error takes the page's place just when there is no set to show; after a failed reload
    // the settings already loaded stay on screen.
    m_state->setError(!state.loading && !state.prefs && state.loadError
                          ? std::optional(messageCode(*state.loadError, this))
                          : std::nullopt);
    if (state.prefs) {
        const Prefs &prefs = *state.prefs;
        for (const Row &row : m_rows) {
            if (row.value && row.toggle)
                row.toggle->setValue(row.value(prefs));
        }
        rowOf(QStringLiteral("address"))
            ->setVisible(prefs.priceChange && !m_rawLocation.isEmpty());
        rowOf(QStringLiteral("quietTimes"))->setVisible(prefs.quietHoursEnabled);
        m_fromText->setText(prefs.quietHoursStart);
        m_toText->setText(prefs.quietHoursEnd);
    }
    // Handled outside the block above because coverage comes from its own request and may arrive
    // before the set or without it.
    rowOf(QStringLiteral("availability"))
        ->setVisible(state.hasCoverage == false && !m_rawLocation.isEmpty());
    m_saveBar->setArgs({.status = state.saveStatus,
                        .message = state.saveStatus == SaveStatus::failed
                                       ? messageCode(state.saveError, this)
                                       : QString(),
                        .onRetry = [this] { m_cubit->retry(); }});
    // Compared with the previous status, so the haptic marks the step into failure and does not
    // repeat when another state is emitted while the failure stands.
    if (state.saveStatus == SaveStatus::failed && m_lastStatus != SaveStatus::failed)
        launch(VornaHaptics::refuseSequence());
    m_lastStatus = state.saveStatus;
    // Other emissions, such as a coverage answer, carry the same count, so the snack appears once
    // for a success. The count is stored before the snack is shown.
    if (state.savedCount > m_savedCount) {
        m_savedCount = state.savedCount;
        showSnack(this, l10n::preferencesSaved(this), SnackType::success);
    }
    showAvailability();
}

// No subscriptions object, a list not loaded yet and a list without a match give the same empty
// result, and the switch shows off for all three. With several matches the first one's id is
// returned, so switching off ends that one.
std::optional<QString> NotificationPrefsPage::availabilityMatch() const
{
    if (!m_alerts)
        return std::nullopt;
    const std::optional<std::vector<SubscriptionModel>> list = m_alerts->loaded();
    if (!list)
        return std::nullopt;
    for (const SubscriptionModel &subscription : *list) {
        if (subscription.matchesAreaOrNocLabel(m_rawLocation))
            return subscription.id;
    }
    return std::nullopt;
}

void NotificationPrefsPage::showAvailability()
{
    if (CusAdaptiveSwitch *toggle = switchOf(QStringLiteral("availability")))
        toggle->setValue(availabilityMatch().has_value());
}

void NotificationPrefsPage::toggleAvailability(bool on)
{
    if (!m_alerts)
        return;
    if (!on) {
        // The switch is redrawn from the list and not from the tap, so it reads off once the list
        // holds no match.
        if (const std::optional<QString> id = availabilityMatch())
            launch(m_alerts->unsubscribe(*id));
        showAvailability();
        return;
    }
    const std::optional<std::pair<double, double>> point = parseLatLng(m_rawLocation);
    // Without coordinates there is no point to subscribe to, so the switch is set back to what the
    // list says.
    if (!point) {
        showAvailability();
        return;
    }
    // GeoJSON puts longitude first, while the location text has latitude first, hence the swapped
    // pair: "10.5,20.25" becomes the coordinates [20.25, 10.5]. The raw text goes along as the
    // label, and availabilityMatch() compares with that same text later.
    nlohmann::ordered_json scope = {
        {"point", {{"type", "Point"}, {"coordinates", {point->second, point->first}}}},
        {"label", m_rawLocation.toStdString()}};
    launch(m_alerts->subscribe(QStringLiteral("area_availability"), std::move(scope)));
}

QCoro::Task<void> NotificationPrefsPage::pickTime(bool start)
{
    // This first reading just supplies the time the picker opens with; without a loaded set there
    // is nothing to pick for.
    const std::optional<Prefs> shown = m_cubit->state().prefs;
    if (!shown)
        co_return;
    const Owner owner(this);
    const std::optional<QTime> picked = co_await owner.call(showTimePickerSheet(
        this, storedTime(start ? shown->quietHoursStart : shown->quietHoursEnd)));
    // Read again after the wait, because a save or a reload may have changed the set while the
    // sheet was open; building on the earlier copy would undo that.
    const std::optional<Prefs> now = m_cubit->state().prefs;
    if (!picked || !now)
        co_return;
    // Just the chosen end is replaced, in 24-hour text with leading zeros: five past seven in the
    // evening is stored as "19:05", which storedTime() reads back.
    Prefs next = *now;
    (start ? next.quietHoursStart : next.quietHoursEnd) = picked->toString(QStringLiteral("HH:mm"));
    m_cubit->save(next);
}

}  // namespace vorna
