/*
 * Offers arrival windows that follow the clock while the sheet is open. refresh() works out the
 * windows for the current time, repairs the choice, matches the rows to them and starts the next
 * timer, whose callback runs refresh() again. Rows and options are paired by index, so m_rows and
 * m_options must have the same length whenever select() runs.
 */
#include "eta_picker_bottom_sheet.h"

#include "sheet_pick_row.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// The "within 1 hour" time follows the clock while the sheet is open.
constexpr std::chrono::seconds kEtaRefreshEvery{30};

VornaIcon etaRadio(bool selected)
{
    return {selected ? QStringLiteral("radio_button_checked")
                     : QStringLiteral("radio_button_unchecked")};
}

}  // namespace

std::vector<EtaOption> EtaPickerBottomSheet::options(const QWidget *context, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    // At 13:20 this reads "~14:20"; at 23:30 the value moves on to 00:30 of the next day, as the
    // date is carried along.
    const QDateTime inAnHour = local.addSecs(3600);
    const std::vector<EtaOption> all = {
        {EtaOption::Kind::withinHour, l10n::etaWithinHour(context),
         u'~' + inAnHour.toString(QStringLiteral("HH:mm")), inAnHour},
        {EtaOption::Kind::thisAfternoon, l10n::etaThisAfternoon(context),
         QStringLiteral("14:00–17:00"), QDateTime(today, QTime(17, 0))},
        {EtaOption::Kind::thisEvening, l10n::etaThisEvening(context), QStringLiteral("17:00–20:00"),
         QDateTime(today, QTime(20, 0))},
        {EtaOption::Kind::tomorrowMorning, l10n::etaTomorrowMorning(context),
         QStringLiteral("08:00–11:00"), QDateTime(today.addDays(1), QTime(11, 0))},
    };
    // A window that has ended would tell the customer a time already past.
    std::vector<EtaOption> open;
    for (const EtaOption &option : all) {
        // Strictly later: at exactly 17:00 the afternoon is dropped and the evening stays. The
        // first and last windows end after now at any hour, so the list is never empty.
        if (option.value > local)
            open.push_back(option);
    }
    return open;
}

EtaPickerBottomSheet::EtaPickerBottomSheet(QWidget *parent)
    : OrderSheetSurface(parent)
    , m_rowColumn(new QVBoxLayout)
{
    column()->addWidget(
        new KitText({.text = l10n::whenWillItArriveTitle(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.text = l10n::whenWillItArriveSub(this),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(Spacing::s4);
    column()->addLayout(m_rowColumn);
    m_accept = new CusButton({.label = l10n::acceptOrderBtn(this), .onPressed = [this] {
                                  // Looks the choice up by kind, since its index shifts when an
                                  // earlier window drops out.
                                  for (const EtaOption &option : m_options) {
                                      if (option.kind == m_selected)
                                          VornaSheet::pop(this, option.value);
                                  }
                              }});
    actions()->addWidget(m_accept);
    column()->addStretch(1);
    // Fills the rows at once and starts the timer, so it needs m_rowColumn in place.
    refresh();
}

EtaPickerBottomSheet::~EtaPickerBottomSheet()
{
    // The timer's callback holds this, so it must not fire after the sheet is gone.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
}

void EtaPickerBottomSheet::refresh()
{
    m_options = options(this, Clock::current().now());
    const bool kept = std::any_of(m_options.begin(), m_options.end(),
                                  [this](const EtaOption &o) { return o.kind == m_selected; });
    // If the afternoon is chosen and a refresh comes after 17:00, the choice falls to the first
    // window left, "within 1 hour".
    if (!kept && !m_options.empty())
        m_selected = m_options.front().kind;
    // Rows are made anew only when the number of windows changes, as at 17:00 or past midnight;
    // otherwise the existing ones are updated in place.
    if (m_rows.size() != m_options.size()) {
        for (SheetPickRow *row : m_rows)
            delete row;
        m_rows.clear();
        for (const EtaOption &option : m_options) {
            const EtaOption::Kind kind = option.kind;
            auto *row = new SheetPickRow({.title = option.label,
                                          .detail = option.detail,
                                          .onTap = [this, kind] { select(kind); }});
            m_rows.push_back(row);
            m_rowColumn->addWidget(row);
        }
    }
    // Texts and handlers are set on kept rows too: the hour's time moves on, and a row must select
    // the kind now at its index.
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const EtaOption &option = m_options[index];
        const EtaOption::Kind kind = option.kind;
        m_rows[index]->setTexts(option.label, option.detail);
        m_rows[index]->setOnTap([this, kind] { select(kind); });
    }
    // Run even when the choice is unchanged, because new rows do not show it yet.
    select(m_selected);
    scheduleRefresh();
}

void EtaPickerBottomSheet::select(EtaOption::Kind kind)
{
    m_selected = kind;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        // Goes through all rows, so the earlier choice loses its mark in the same pass.
        const bool chosen = m_options[index].kind == kind;
        m_rows[index]->setSelected(chosen);
        m_rows[index]->setIcon(etaRadio(chosen));
    }
}

void EtaPickerBottomSheet::scheduleRefresh()
{
    // Leaves at most one timer pending.
    if (m_timer)
        Clock::current().cancelTimer(m_timer);
    m_timer = Clock::current().startTimer(kEtaRefreshEvery, [this] {
        // This timer has fired, so its id is forgotten before refresh() leads back to
        // scheduleRefresh(), which would otherwise cancel it.
        m_timer = 0;
        refresh();
    });
}

}  // namespace vorna
