/*
 * Shows area requests by status tab and moves single requests to another status. selectTab() marks
 * the chips and asks the cubit for the chosen status; the answer comes back through the
 * subscription to follow(), which rebuilds the cards. A card's button starts moveOn(), which
 * writes through the cubit and shows a message on failure. The tab index is the shared key: it
 * picks the label, the chip and the status to load.
 */
#include "requests_page.h"

#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Must keep the order of kAreaRequestStatuses, as one index reads both: a swap here would put a
// label over another status's list.
const TextKey kRequestTabLabels[] = {&l10n::reqNew, &l10n::reqSeen, &l10n::reqDone};

// Names the step out of the given status. Whatever is neither "new" nor "seen" falls through to
// reopening, an unexpected status included.
TextKey requestActionLabel(const QString &status)
{
    if (status == u"new")
        return &l10n::markSeen;
    if (status == u"seen")
        return &l10n::markDone;
    return &l10n::reopenRequest;
}

AdminChip *coverageChip(AreaCoverage coverage)
{
    switch (coverage) {
    case AreaCoverage::noDealer:
        return new AdminChip(&l10n::reqCoverageNoDealer, ChipTone::accent);
    case AreaCoverage::blockedDealer:
        return new AdminChip(&l10n::reqCoverageBlocked, ChipTone::danger);
    case AreaCoverage::covered:
        return new AdminChip(&l10n::reqCoverageCovered, ChipTone::neutral);
    case AreaCoverage::unknown:
        break;
    }
    // Reached by unknown and by a value outside the enumerators, so the caller gets a chip in
    // every case.
    return new AdminChip(&l10n::reqCoverageUnknown, ChipTone::neutral);
}

}  // namespace

// load and refresh look up m_selected when called, so a retry or refresh reads the tab selected
// then, not the one the page opened with.
RequestsPage::RequestsPage(std::unique_ptr<AdminAreaRequestsCubit> cubit, QWidget *parent)
    : AdminReadPage({.title = &l10n::requests,
                     .emptyIcon = {QStringLiteral("request_page"), true},
                     .emptyTitle = &l10n::noRequests,
                     .emptyBody = &l10n::noRequestsBody,
                     .load = [this] { m_cubit->load(kAreaRequestStatuses[m_selected]); },
                     .refresh = [this] { return m_cubit->reloadStatus(kAreaRequestStatuses[m_selected], true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    auto *bar = new QWidget;
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, 0);
    // The tabs wrap when the text is large and the window narrow.
    auto *tabRow = new FlowRow(Spacing::s8);
    barLayout->addWidget(tabRow);
    for (int index = 0; index < 3; ++index) {
        // The first chip starts selected to match m_selected, which starts at 0. The label is
        // empty here because the followLanguage callback below fills it in.
        auto *tab = new CusFilterChip(QString(), index == 0, [this, index](bool) { selectTab(index); });
        followLanguage(tab, [tab, index] {
            tab->setLabel(kRequestTabLabels[index].read(tab).value_or(QString()));
            // Copied from the label, so it has to come after setLabel().
            tab->setAccessibleName(tab->label());
        });
        m_tabs[std::size_t(index)] = tab;
        tabRow->add(tab);
    }
    setBar(bar);
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    follow();
}

RequestsPage::~RequestsPage()
{
    m_subscription = {};
    m_cubit->close();
}

void RequestsPage::selectTab(int index)
{
    // Runs even when the index is unchanged: a tap on the selected chip may have switched it off,
    // and this puts it back on before the early return skips a needless load.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setValue(int(i) == index);
    if (index == m_selected)
        return;
    // Set before load(), so that a state change or refresh set off by the load already finds the
    // new tab.
    m_selected = index;
    m_cubit->load(kAreaRequestStatuses[index]);
}

void RequestsPage::follow()
{
    const AdminAreaRequestsCubit::State &state = m_cubit->state();
    clearRows();
    if (state.isLoading())
        return showLoading();
    if (!state.isLoaded())
        return showError(state.errorCode);
    const QString listStatus = state.value.status;
    for (const AdminAreaRequest &request : state.value.items) {
        auto *card = new AdminCard;
        auto *head = new QHBoxLayout;
        head->setSpacing(Spacing::s8);
        head->addWidget(adminPlainText(request.area, TextStyleName::mdSemibold, ColorRole::textPrimary), 1);
        head->addWidget(coverageChip(request.coverage), 0, Qt::AlignTop);
        card->column()->addLayout(head);
        // The phone decides whether the line appears: a name without a phone is not shown, and a
        // phone without a name stands alone, without the dot.
        if (!request.contactPhone.isEmpty()) {
            const QString contact = request.contactName.isEmpty()
                                        ? request.contactPhone
                                        : request.contactName + QStringLiteral(" · ") + request.contactPhone;
            card->column()->addWidget(adminPlainText(contact, TextStyleName::smRegular, ColorRole::textSecondary));
        }
        if (request.createdAt) {
            // Converted to the zone of the device, so the date can shift too: 18:30 UTC reads as
            // 00:15 on the next day at UTC+05:45.
            const QString time = request.createdAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            card->column()->addWidget(adminPlainText(time, TextStyleName::xsRegular, ColorRole::textMuted));
        }
        // The button keeps copies, since request lives in the cubit's state and a reload can
        // replace it before the press.
        const QString id = request.id;
        const QString next = nextAreaRequestStatus(listStatus);
        card->column()->addWidget(new CusButton({.labelKey = requestActionLabel(listStatus),
                                                 .outlined = true,
                                                 .onPressed = [this, id, next] {
                                                     launch(moveOn(id, next));
                                                 }}));
        rows()->addWidget(card);
    }
    showRows(state.value.items.empty());
}

// The strings are taken by value because the card whose button started this can be cleared by
// follow() while the write is still running.
QCoro::Task<void> RequestsPage::moveOn(QString id, QString newStatus)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> moving = m_cubit->setTriage(id, newStatus);
    const WriteResult<bool> result = co_await owner.call(std::move(moving));
    // Busy and written both end without a message; any other end is told by its code.
    if (result.end == WriteEnd::busy || result.written())
        co_return;
    showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
