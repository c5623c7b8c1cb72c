/*
 * Finds out whether a partnership lead is open and whether an alert matches the delivery address,
 * and shows the answers in two sections. check() runs after construction, on a new location and
 * after the partner route; when subscribed it goes on to loadWaiting(), as notifyMe() does after
 * adding an alert. The coroutines store their results in member fields and then call readTexts(),
 * which derives the texts, marks and visibility from them, so a changed field stays unseen until
 * that call.
 */
#include "request_area.h"

#include "request_area_place.h"
#include "request_area_section.h"

#include "features/partnership/api/address_point.h"
#include "features/partnership/api/partnership_lead_repository.h"
#include "features/subscription/api/alert_subscriptions.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/fit_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/coverage_map/coverage_map_widget.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kRequestAreaMapHeight = 180;
constexpr int kRequestAreaLoader = 24;
const QString kAreaAvailabilityKind = QStringLiteral("area_availability");

}  // namespace

RequestArea::RequestArea(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_loader(new IgnitingFlame(kRequestAreaLoader))
    , m_sections(new QWidget)
    , m_alert(new RequestAreaSection({QStringLiteral("notifications_active")}, false))
    , m_partner(new RequestAreaSection({QStringLiteral("storefront")}, true))
    , m_location(new RequestAreaPlace)
    , m_change(new VornaTextButton(QString(),
                                   [this] {
                                       if (m_args.pickDeliveryLocation)
                                           m_args.pickDeliveryLocation();
                                   }))
    , m_notify(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    // The map is decided here once; later location changes don't add or remove it.
    if (m_args.withMap)
        column->addWidget(new CoverageMapWidget(kRequestAreaMapHeight, this));
    column->addWidget(m_loader, 0, Qt::AlignHCenter);
    column->addWidget(m_sections);

    auto *sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(Spacing::s12);
    // Glyph and place share one widget so that FitRow can treat them as a single leading part
    // against the button.
    auto *lead = new QWidget;
    auto *place = new QHBoxLayout(lead);
    place->setContentsMargins(0, 0, 0, 0);
    place->setSpacing(Spacing::s6);
    place->addWidget(
        new KitGlyph({QStringLiteral("location_on")}, IconSize::s18, ColorRole::textSecondary), 0,
        Qt::AlignTop);
    place->addWidget(m_location, 1);
    // "Change" beside the place while the place fits on its line, else under it.
    m_alert->extra()->addWidget(
        new FitRow({.lead = lead, .trail = m_change, .spacing = Spacing::s6}));
    m_alert->extra()->addWidget(m_notify);
    sections->addWidget(m_alert);
    // partnerSection() finds the tappable wrapper as the parent of m_partner, so the wrapping has
    // to come before the readTexts() below, which sets a name on it.
    sections->addWidget(new VornaInkWell(
        {.onTap = [this] { launch(openPartner()); }, .borderRadius = Radius::r12}, m_partner));
    m_sections->hide();
    readTexts();
    // The first check runs once the card is on its way to the screen.
    QTimer::singleShot(0, this, [this] { launch(check()); });
}

void RequestArea::setLocation(const QString &location)
{
    // An unchanged text returns here, so the home may pass its location repeatedly without
    // starting new requests.
    if (location == m_args.location)
        return;
    m_args.location = location;
    readTexts();
    launch(check());
}

AddressState RequestArea::address() const
{
    return m_args.currentAddress ? m_args.currentAddress() : AddressState{};
}

std::optional<std::pair<double, double>> RequestArea::point() const
{
    // The pair holds latitude first and longitude second; notifyMe() swaps them for GeoJSON.
    return addressPoint(address().locationRaw);
}

AlertSubscriptions &RequestArea::alerts() const
{
    return read<AlertSubscriptions>(this);
}

QString RequestArea::alertBody() const
{
    return m_alert->body();
}

QString RequestArea::partnerBody() const
{
    return m_partner->body();
}

QString RequestArea::locationText() const
{
    return m_location->text();
}

CusButton *RequestArea::notifyButton() const
{
    return m_subscribed ? nullptr : m_notify;
}

QWidget *RequestArea::partnerSection() const
{
    return m_partner->parentWidget();
}

// Shows the loader while it asks for the lead and the alerts, then sets the flags together after
// both awaits, so the sections never appear with one answer new and the other old.
QCoro::Task<void> RequestArea::check()
{
    const Owner owner(this);
    m_loading = true;
    readTexts();
    // Taken before the awaits, so the alerts are matched against the address as it stood when this
    // check began.
    const QString areaKey = address().locationRaw.trimmed();
    const PartnershipLeadRepository leads = PartnershipLeadRepository().ownedBy(owner);
    QCoro::Task<bool> asking = asApiFailure(leads.fresh().hasOpenLead());
    // attempt() hands a failure back as an Outcome, so a failed lead request doesn't keep the
    // alerts from being read.
    const Outcome<bool> lead = co_await owner.attempt(std::move(asking));
    AlertSubscriptions &subscriptions = alerts();
    co_await owner.call(subscriptions.refresh());
    bool subscribed = false;
    // With no loaded list or a blank address there is nothing to match, and the area counts as not
    // subscribed.
    if (const auto list = subscriptions.loaded(); list && !areaKey.isEmpty()) {
        subscribed = std::any_of(list->begin(), list->end(), [&areaKey](const auto &alert) {
            return alert.matchesAreaOrNocLabel(areaKey);
        });
    }
    // A failed request counts as no lead, which leaves the partner section with its inviting text.
    m_hasLead = lead && *lead;
    m_subscribed = subscribed;
    m_loading = false;
    readTexts();
    // The sections are already visible by now; the count only refines the alert text when it
    // arrives.
    if (subscribed)
        co_await owner.call(loadWaiting());
}

QCoro::Task<void> RequestArea::loadWaiting()
{
    const Owner owner(this);
    const auto at = point();
    if (!at)
        co_return;
    const PartnershipLeadRepository leads = PartnershipLeadRepository().ownedBy(owner);
    QCoro::Task<qint64> counting = asApiFailure(leads.waitingNear(at->first, at->second));
    const Outcome<qint64> waiting = co_await owner.attempt(std::move(counting));
    // The count is an extra: without coordinates or an answer, the text stays as it is and no
    // error is shown.
    if (!waiting)
        co_return;
    m_waiting = *waiting;
    readTexts();
}

// Subscribes the delivery point to the availability alert. Latitude 10 and longitude 20 go out as
// coordinates [20, 10]. The label is the same trimmed locationRaw that check() looks for among the
// alerts, so the two must be changed together.
QCoro::Task<void> RequestArea::notifyMe()
{
    const Owner owner(this);
    // No await lies between this test and setting the flag, so a second tap during a running
    // request ends here.
    if (m_subscribing)
        co_return;
    const auto at = point();
    // An alert needs a point. Without one the tap opens the picker instead, and the user taps
    // again after choosing a place.
    if (!at) {
        if (m_args.pickDeliveryLocation)
            m_args.pickDeliveryLocation();
        co_return;
    }
    m_subscribing = true;
    readTexts();
    // A GeoJSON point: longitude first.
    nlohmann::ordered_json scope = {
        {"point", {{"type", "Point"}, {"coordinates", {at->second, at->first}}}},
        {"label", address().locationRaw.trimmed().toStdString()}};
    AlertSubscriptions &subscriptions = alerts();
    QCoro::Task<void> subscribing =
        subscriptions.subscribe(kAreaAvailabilityKind, std::move(scope));
    co_await owner.call(std::move(subscribing));
    // subscribe() returns no value, so the presence of a loaded list stands for success.
    m_subscribed = subscriptions.loaded().has_value();
    // Cleared before readTexts() so that, after a failure, the button is shown ready for another
    // try.
    m_subscribing = false;
    readTexts();
    if (!m_subscribed) {
        showSnack(this, l10n::notHereNotifyFailed(this), SnackType::error);
        co_return;
    }
    co_await owner.call(loadWaiting());
}

QCoro::Task<void> RequestArea::openPartner()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kPartnerWithVornaRoute));
    // Runs only after the push has been awaited, so a lead opened on that route can turn the
    // section to its sent text.
    co_await owner.call(check());
}

void RequestArea::readTexts()
{
    // Loader and sections take opposite values, so exactly one of them is set to show.
    m_loader->setVisible(m_loading);
    m_sections->setVisible(!m_loading);
    QString body = l10n::notHereAreaBody(this);
    if (m_subscribed) {
        // One is taken off for this household: a count of 5 gives 4 others, while 1 or no count
        // yet gives 0 or -1 and the plain on-the-list text.
        const qint64 others = m_waiting.value_or(0) - 1;
        body = others > 0 ? l10n::notHereWaitingOthers(this, others) : l10n::notHereOnList(this);
    }
    m_alert->setTexts(l10n::notHereAreaTitle(this), body);
    m_alert->setMarked(m_subscribed);
    // A blank label from the home falls back to the current address, and the dash below covers the
    // case where both are blank.
    QString place =
        m_args.location.trimmed().isEmpty() ? address().location.trimmed() : m_args.location;
    if (place.isEmpty())
        place = QStringLiteral("—");
    m_location->setText(place);
    m_change->setLabel(l10n::nocReplaceBtn(this));
    m_notify->setVisible(!m_subscribed);
    m_notify->setArgs({.label = l10n::notifyMeBtn(this),
                       .variant = CusButtonVariant::primary,
                       .busy = m_subscribing,
                       .onPressed = [this] { launch(notifyMe()); }});
    m_partner->setTexts(l10n::notHerePartnerTitle(this), m_hasLead
                                                             ? l10n::notHerePartnerSent(this)
                                                             : l10n::notHerePartnerBody(this));
    m_partner->setMarked(m_hasLead);
    // Comes after setTexts(), so the accessible name follows the title in the current language.
    partnerSection()->setAccessibleName(m_partner->title());
}

void RequestArea::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
