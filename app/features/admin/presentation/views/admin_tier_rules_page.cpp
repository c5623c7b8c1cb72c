/*
 * Connects the tier form and the list of cards to AdminTierRulesCubit. State flows one way, from
 * the cubit through showRows into the cards, while form entries and card presses go back to it
 * through the coroutines createTier and publish. Those two never touch the list: they report
 * failures, and a successful create resets the form. The fields must exist before resetForm runs,
 * and the subscription has to go before the cubit is closed.
 */
#include "admin_tier_rules_page.h"

#include "admin_catalog_input.h"
#include "admin_tier_card.h"

#include "features/admin/presentation/cubit/admin_tier_rules_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/fields/cus_text_form.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

AdminTierRulesPage::AdminTierRulesPage(std::unique_ptr<AdminTierRulesCubit> cubit, QWidget *parent)
    : AdminCatalogPage({.title = &l10n::adminTierRulesTitle,
                        .explanation = &l10n::adminTierRulesSub,
                        .formHeader = &l10n::adminTierNewHeader,
                        .createLabel = &l10n::adminTierCreateBtn,
                        .listHeader = &l10n::adminTierExistingHeader,
                        .emptyMessage = &l10n::adminTierRulesEmpty,
                        .emptyIcon = {QStringLiteral("stars"), true}},
                       parent)
    , m_cubit(std::move(cubit))
{
    m_name = addField(&l10n::adminTierNameLbl, KeyboardType::text,
                      [this](const QString &text) -> std::optional<QString> {
                          // The text is trimmed first, so a name of spaces alone counts as
                          // missing.
                          if (text.trimmed().isEmpty())
                              return l10n::requiredField(this);
                          return std::nullopt;
                      });
    m_nameNe = addField(&l10n::adminTierNameNeLbl, KeyboardType::text);
    m_minPoints = addField(&l10n::adminTierMinPoints, KeyboardType::number,
                           [this](const QString &text) -> std::optional<QString> {
                               const std::optional<qint64> points = catalogWholeNumber(text);
                               // An empty field passes because createTier sends 0 for it. Text
                               // that does not parse is refused, and so is a parsed number below
                               // zero, such as -1.
                               if (!text.trimmed().isEmpty() && (!points || *points < 0))
                                   return l10n::adminConfigNumberErr(this);
                               return std::nullopt;
                           });
    m_earnRate = addField(&l10n::adminTierEarnRate, KeyboardType::number,
                          [this](const QString &text) -> std::optional<QString> {
                              // Empty passes here too; createTier then sends a rate of 1.
                              if (!text.trimmed().isEmpty() && !catalogPositiveNumber(text))
                                  return l10n::adminTierEarnRateErr(this);
                              return std::nullopt;
                          });
    m_reward = addField(&l10n::adminTierRewardCopyLbl, KeyboardType::text);
    resetForm();
    m_subscription = m_cubit->listen([this](const AdminTierRulesCubit::State &) { showRows(); });
    // Draws the state the cubit already holds, without waiting for the next change.
    showRows();
}

AdminTierRulesPage::~AdminTierRulesPage()
{
    // Drops the listener first, so that closing the cubit cannot call showRows on a page that is
    // being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminTierRulesPage::load(bool fresh)
{
    launch(m_cubit->reload(fresh));
}

QCoro::Task<void> AdminTierRulesPage::reloadFresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

void AdminTierRulesPage::resetForm()
{
    m_name->setText(QString());
    m_nameNe->setText(QString());
    m_reward->setText(QString());
    m_minPoints->setText(QStringLiteral("0"));
    m_earnRate->setText(QStringLiteral("1"));
}

void AdminTierRulesPage::showRows()
{
    using Status = AdminTierRulesCubit::State::Status;
    const AdminTierRulesCubit::State &state = m_cubit->state();
    // Done ahead of the early returns below, so the form follows a running create even when the
    // cards stay as they are.
    setCreating(state.creating);
    const bool loading = state.status == Status::initial || state.status == Status::loading;
    // The empty message needs a finished load without rows; during the first load the list counts
    // as loading, not as empty.
    showList(loading,
             state.status == Status::error ? std::optional<QString>(messageCode(state.errorCode, this))
                                           : std::nullopt,
             state.status == Status::loaded && state.isEmpty());
    // When publishing starts for one tier, the rows are equal and only the writing set differs, so
    // the cards stay and just their buttons change. Any difference in the rows, or a status other
    // than loaded, goes on to the rebuild below.
    if (state.status == Status::loaded && state.rows == m_shownRows && !m_cards.empty()) {
        for (AdminTierCard *card : m_cards)
            card->setWriting(state.writing.contains(card->property("rowId").toString()));
        return;
    }
    clearRows();
    // The pointers do not own their cards, so they are forgotten together with the widgets that
    // clearRows takes away.
    m_cards.clear();
    m_shownRows.clear();
    if (state.status != Status::loaded)
        return;
    m_shownRows = state.rows;
    const auto addCard = [this](const QString &id, AdminTierCard *card) {
        // The short path above reads this property to find out whether the card's row is being
        // written.
        card->setProperty("rowId", id);
        m_cards.push_back(card);
        rows()->addWidget(card);
    };
    // The callback keeps the id and state by value and sends the opposite state: a published row
    // asks for false. The kept state cannot go stale, since a changed row brings a new card.
    for (const AdminTierRuleRow &row : state.rows)
        addCard(row.id, new AdminTierCard(
            row, state.writing.contains(row.id),
            [this, id = row.id, published = row.isPublished()] { launch(publish(id, !published)); }));
}

void AdminTierRulesPage::create()
{
    launch(createTier());
}

QCoro::Task<void> AdminTierRulesPage::createTier()
{
    const Owner owner(this);
    bool valid = true;
    // validate() stands left of && so that it runs for all three fields; the other way round, the
    // first invalid field would keep the rest from showing their errors.
    for (CusTextForm *field : {m_name, m_minPoints, m_earnRate})
        valid = field->validate() && valid;
    if (!valid || m_cubit->state().creating)
        co_return;
    const QString points = m_minPoints->text().trimmed();
    const QString rate = m_earnRate->text().trimmed();
    // Empty points become 0 and an empty rate 1.0. The value_or fallbacks only cover text that the
    // validators above have already refused.
    QCoro::Task<WriteResult<bool>> creating = m_cubit->create(
        points.isEmpty() ? 0 : catalogWholeNumber(points).value_or(0), m_name->text().trimmed(),
        m_nameNe->text().trimmed(), m_reward->text().trimmed(),
        rate.isEmpty() ? 1.0 : catalogPositiveNumber(rate).value_or(1.0));
    const WriteResult<bool> result = co_await owner.call(std::move(creating));
    // A busy result ends quietly and leaves the form as typed.
    if (result.end == WriteEnd::busy)
        co_return;
    // A failed write shows its message and keeps the entries for another try; the form is reset
    // only after success.
    if (!result.written())
        co_return showSnack(this, messageCode(result.code(), this), SnackType::error);
    resetForm();
}

// The id is taken by value because the caller's copy lives in a card's callback, and a rebuild of
// the list during the write can remove that card.
QCoro::Task<void> AdminTierRulesPage::publish(QString id, bool published)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> writing = m_cubit->setPublished(std::move(id), published);
    const WriteResult<bool> result = co_await owner.call(std::move(writing));
    if (result.end != WriteEnd::busy && !result.written())
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
