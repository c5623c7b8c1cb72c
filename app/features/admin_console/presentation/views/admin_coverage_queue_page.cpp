/*
 * Shows the partnership leads as cards and lets an administrator mark them contacted. Each state
 * of the paged cubit makes follow() rebuild the rows, with a button at the end while more pages
 * exist. Marking goes through markContacted(), which speaks up only for a failure; a success shows
 * through the state the cubit emits.
 */
#include "admin_coverage_queue_page.h"

#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// “Shop · Area”, or the area alone for a lead without a shop name.
QString leadTitle(const AdminCoverageLeadModel &lead)
{
    return lead.shopName.isEmpty() ? lead.areaLabel
                                   : lead.shopName + QStringLiteral(" · ") + lead.areaLabel;
}

// The text shown for a coverage value.
TextKey coverageLabelKey(const QString &coverage)
{
    if (coverage == u"no_dealer")
        return &l10n::adminCoverageNoDealer;
    if (coverage == u"blocked_dealer")
        return &l10n::adminCoverageBlockedDealer;
    if (coverage == u"covered")
        return &l10n::adminCoverageCovered;
    // Any other value, an empty one included, is shown as unknown rather than left out.
    return &l10n::reqCoverageUnknown;
}

AdminChip *coverageChip(const QString &coverage)
{
    // The colour follows the same values as the text. Covered and unknown places share the neutral
    // tone, so only the text tells them apart.
    const ChipTone tone = coverage == u"no_dealer"        ? ChipTone::accent
                          : coverage == u"blocked_dealer" ? ChipTone::danger
                                                          : ChipTone::neutral;
    return new AdminChip(coverageLabelKey(coverage), tone);
}

}  // namespace

// The functions given to the base read m_cubit when run, not here: the base is constructed first,
// while m_cubit is not yet set.
AdminCoverageQueuePage::AdminCoverageQueuePage(std::unique_ptr<AdminCoverageQueueCubit> cubit,
                                               QWidget *parent)
    : AdminReadPage({.title = &l10n::adminCoverageQueueTitle,
                     .emptyIcon = {QStringLiteral("map"), true},
                     .emptyTitle = &l10n::adminCoverageQueueEmpty,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reloadFresh(); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    follow();
}

AdminCoverageQueuePage::~AdminCoverageQueuePage()
{
    // The subscription ends before the cubit closes, so a last emission cannot rebuild rows in a
    // page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminCoverageQueuePage::follow()
{
    const AdminCoverageQueueCubit::State &state = m_cubit->state();
    clearRows();
    // Forgotten with the old rows, so moreButton() gives null unless this pass makes a new button.
    m_more = nullptr;
    if (state.status == PagedListStatus::initial || state.status == PagedListStatus::loading)
        return showLoading();
    // A failure takes over the page only when there is nothing to show. If page 2 fails after page
    // 1 was read, the leads of page 1 stay and a snack tells of the failure.
    if (state.status == PagedListStatus::failed && state.items.empty())
        return showError(state.errorCode);
    if (state.status == PagedListStatus::failed)
        showSnack(this, messageCode(state.errorCode, this), SnackType::error);
    for (const AdminCoverageLeadModel &lead : state.items) {
        auto *card = new AdminCard;
        card->column()->addWidget(adminPlainText(leadTitle(lead), TextStyleName::mdSemibold, ColorRole::textPrimary));
        // Under the title: the chip's longer texts would squeeze it beside them.
        card->column()->addWidget(coverageChip(lead.coverage), 0, Qt::AlignLeft);
        if (!lead.contactName.isEmpty() || !lead.contactPhone.isEmpty()) {
            const QString contact = lead.contactName.isEmpty()
                                        ? lead.contactPhone
                                        : lead.contactName + QStringLiteral(" · ") + lead.contactPhone;
            card->column()->addWidget(adminPlainText(contact, TextStyleName::smRegular, ColorRole::textSecondary));
        }
        if (!lead.note.isEmpty())
            card->column()->addWidget(adminPlainText(lead.note, TextStyleName::smRegular, ColorRole::textPrimary));
        // Copied, because the text function outlives this pass over the items. The state is shown
        // as received, only its label is translated.
        const QString leadState = lead.state;
        card->column()->addWidget(adminText(
            [leadState](const QWidget *c) -> QString {
                return l10n::adminCoverageStateLbl(c) + QStringLiteral(": ") + leadState;
            },
            TextStyleName::smRegular, ColorRole::textMuted));
        if (!lead.isContacted()) {
            // The press may come after the state was replaced, so it holds the id and not the
            // lead.
            const QString id = lead.id;
            card->column()->addWidget(new CusButton({.labelKey = &l10n::adminCoverageMarkContactedBtn,
                                                     .outlined = true,
                                                     .onPressed = [this, id] { launch(markContacted(id)); }}));
        }
        rows()->addWidget(card);
    }
    // While the next page is on its way the button stays in place, drawn busy.
    if (state.hasMore) {
        m_more = new CusButton({.labelKey = &l10n::adminSupportLoadMoreBtn,
                                .variant = CusButtonVariant::secondary,
                                .outlined = true,
                                .busy = state.status == PagedListStatus::loadingMore,
                                .onPressed = [this] { m_cubit->loadMore(); }});
        rows()->addWidget(m_more);
    }
    showRows(state.items.empty());
}

QCoro::Task<void> AdminCoverageQueuePage::markContacted(QString leadId)
{
    // The wait goes through an owner made for this page, since the lines after it use the page.
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> marking = m_cubit->markContacted(leadId);
    const WriteResult<bool> result = co_await owner.call(std::move(marking));
    // Busy means an earlier mark is still running. That one reports its own end, so this press
    // stays silent.
    if (result.end == WriteEnd::busy || result.written())
        co_return;
    showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
