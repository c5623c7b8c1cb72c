/*
 * Shows the NOC rates as cards under a form for a new rate, with the cubit holding the rows and
 * the progress of writes. Each state change reaches showRows, which either updates the existing
 * cards or builds them again. Text typed into a card is kept in m_typedSources, outside the card,
 * so it outlives a rebuild; saveSource removes it once that same text is stored. The form's values
 * are read and checked in createRate, apart from the date, which lives in m_effectiveFrom.
 */
#include "admin_noc_rates_page.h"

#include "admin_catalog_input.h"
#include "admin_noc_rate_card.h"

#include "features/admin/presentation/cubit/admin_noc_rates_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/l10n.h"

#include <QTimeZone>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The first and last day the date picker is given.
const QDate kFirstRateDay(2020, 1, 1);
const QDate kLastRateDay(2100, 1, 1);

}  // namespace

AdminNocRatesPage::AdminNocRatesPage(std::unique_ptr<AdminNocRatesCubit> cubit, QWidget *parent)
    : AdminCatalogPage({.title = &l10n::adminNocRatesTitle,
                        .explanation = &l10n::adminNocRatesSub,
                        .formHeader = &l10n::adminNocRateNewHeader,
                        .createLabel = &l10n::adminNocRateCreateBtn,
                        .listHeader = &l10n::adminNocRateExistingHeader,
                        .emptyMessage = &l10n::adminNocRatesEmpty,
                        .emptyIcon = {QStringLiteral("local_gas_station"), true}},
                       parent)
    , m_cubit(std::move(cubit))
{
    // Checked after trimming, so a district of spaces alone is refused, matching the trimmed text
    // that createRate sends.
    m_district = addField(&l10n::adminNocRateDistrictLbl, KeyboardType::text,
                          [this](const QString &text) -> std::optional<QString> {
                              if (text.trimmed().isEmpty())
                                  return l10n::requiredField(this);
                              return std::nullopt;
                          });
    // Text that gives no whole number is refused, and so are 0 and -5; the smallest accepted
    // ceiling is 1.
    m_price = addField(&l10n::adminNocRateMaxPriceLbl, KeyboardType::number,
                       [this](const QString &text) -> std::optional<QString> {
                           const std::optional<qint64> price = catalogWholeNumber(text);
                           if (!price || *price <= 0)
                               return l10n::adminNocPriceErr(this);
                           return std::nullopt;
                       });
    form()->addWidget(
        new KitText({.key = &l10n::adminNocEffectiveFrom,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}}));
    m_date = new CusButton({.labelKey = &l10n::adminNocRatePickDateLbl,
                            .glyph = VornaIcon{QStringLiteral("calendar_today"), true},
                            .outlined = true,
                            .onPressed = [this] { launch(pickEffectiveFrom()); }});
    form()->addWidget(m_date);
    m_source = addField(&l10n::adminNocRateSourceLbl, KeyboardType::text);
    // The listener covers later states; the direct call below draws the state the cubit already
    // has.
    m_subscription = m_cubit->listen([this](const AdminNocRatesCubit::State &) { showRows(); });
    showRows();
}

AdminNocRatesPage::~AdminNocRatesPage()
{
    // The subscription goes first, so that closing the cubit cannot call showRows on a page that
    // is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminNocRatesPage::load(bool fresh)
{
    launch(m_cubit->reload(fresh));
}

// Unlike load, which launches the reload and returns, this finishes only when the reload has, so a
// caller can wait for it.
QCoro::Task<void> AdminNocRatesPage::reloadFresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

// Sets the day and the button's caption together; no day brings back the prompt to pick one. The
// caption is built from noon in Kathmandu, which is 06:15 UTC, well away from midnight, so
// formatting it in the same zone names the same day.
void AdminNocRatesPage::setEffectiveFrom(std::optional<QDate> day)
{
    m_effectiveFrom = day;
    CusButton::Args args = m_date->args();
    if (day)
        args.labelKey = [day = *day](const QWidget *) {
            return formatInKathmandu(QDateTime(day, QTime(12, 0), QTimeZone("Asia/Kathmandu")),
                                     QStringLiteral("yMMMd"));
        };
    else
        args.labelKey = &l10n::adminNocRatePickDateLbl;
    m_date->setArgs(std::move(args));
}

QCoro::Task<void> AdminNocRatesPage::pickEffectiveFrom()
{
    const Owner owner(this);
    // Today is taken in Kathmandu, whatever the device's zone: at 18:30 UTC it is already 00:15 of
    // the next day there.
    const QDate today = Clock::current().now().toTimeZone(QTimeZone("Asia/Kathmandu")).date();
    QCoro::Task<std::optional<QDate>> asking =
        showDatePickerSheet(this, m_effectiveFrom.value_or(today), kFirstRateDay, kLastRateDay);
    const std::optional<QDate> day = co_await owner.call(std::move(asking));
    // Closing the picker without a choice keeps the day set before.
    if (day)
        setEffectiveFrom(day);
}

// Draws the cubit's current state and may be called at any time. Rows appear only in the loaded
// state; any other one clears the cards and m_shownRows, so the next loaded state builds them
// afresh.
void AdminNocRatesPage::showRows()
{
    using Status = AdminNocRatesCubit::State::Status;
    const AdminNocRatesCubit::State &state = m_cubit->state();
    setCreating(state.creating);
    const bool loading = state.status == Status::initial || state.status == Status::loading;
    // The empty message needs the loaded status as well, or a list not yet read would be announced
    // as empty.
    showList(loading,
             state.status == Status::error ? std::optional<QString>(messageCode(state.errorCode, this))
                                           : std::nullopt,
             state.status == Status::loaded && state.isEmpty());
    // With the same rows only the busy marks can differ, so the cards stay. Rebuilding them here
    // would replace a field while someone is typing in it.
    if (state.status == Status::loaded && state.rows == m_shownRows && !m_cards.empty()) {
        for (AdminNocRateCard *card : m_cards)
            card->setWriting(state.writing.contains(card->property("rowId").toString()));
        return;
    }
    // m_cards holds plain pointers, so it is emptied together with the rows and no later call
    // reaches a card that was taken away.
    clearRows();
    m_cards.clear();
    m_shownRows.clear();
    if (state.status != Status::loaded)
        return;
    m_shownRows = state.rows;
    const auto addCard = [this](const QString &id, AdminNocRateCard *card) {
        card->setProperty("rowId", id);
        m_cards.push_back(card);
        rows()->addWidget(card);
    };
    for (const AdminNocRateRow &row : state.rows) {
        // Unsaved text wins over the stored source: with "A" stored and "B" typed, the new card
        // starts with "B".
        const auto typed = m_typedSources.find(row.id);
        addCard(row.id, new AdminNocRateCard(
            row, typed != m_typedSources.end() ? typed->second : row.source,
            state.writing.contains(row.id),
            [this, id = row.id](const QString &text) { m_typedSources[id] = text; },
            [this, id = row.id](const QString &text) { launch(saveSource(id, text)); }));
    }
}

void AdminNocRatesPage::create()
{
    launch(createRate());
}

QCoro::Task<void> AdminNocRatesPage::createRate()
{
    const Owner owner(this);
    // Both checks run before either result is used, so an empty form shows both errors at once;
    // joining the calls with && would stop at the first.
    const bool districtOk = m_district->validate();
    const bool priceOk = m_price->validate();
    if (!districtOk || !priceOk || m_cubit->state().creating)
        co_return;
    // The price has passed its validator, so the fallback 0 is not what gets sent. A date that was
    // never picked goes along as no value.
    QCoro::Task<WriteResult<bool>> creating =
        m_cubit->create(m_district->text().trimmed(), m_effectiveFrom,
                        catalogWholeNumber(m_price->text()).value_or(0), m_source->text().trimmed());
    const WriteResult<bool> result = co_await owner.call(std::move(creating));
    if (result.end == WriteEnd::busy)
        co_return;
    // A failure returns before the fields are cleared, so the entry can be corrected and sent
    // again.
    if (!result.written())
        co_return showSnack(this, messageCode(result.code(), this), SnackType::error);
    for (CusTextForm *field : {m_district, m_price, m_source})
        field->setText(QString());
    setEffectiveFrom(std::nullopt);
}

// The id and text are taken by value because they are used after the wait. The typed entry is
// dropped only if it still matches what was sent: "X " matches a sent "X", but if "XY" was typed
// during the write, it stays as unsaved text.
QCoro::Task<void> AdminNocRatesPage::saveSource(QString id, QString source)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> writing = m_cubit->updateSource(id, source);
    const WriteResult<bool> result = co_await owner.call(std::move(writing));
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written())
        co_return showSnack(this, messageCode(result.code(), this), SnackType::error);
    // Saved: the card shows the stored source from now on, unless typed again.
    if (const auto typed = m_typedSources.find(id);
        typed != m_typedSources.end() && typed->second.trimmed() == source)
        m_typedSources.erase(typed);
    showRows();
}

}  // namespace vorna
