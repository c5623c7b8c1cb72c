#include "admin_brands_page.h"

#include "admin_catalog_input.h"
#include "admin_catalog_rows.h"

#include "features/admin/presentation/cubit/admin_brands_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/fields/cus_text_form.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

AdminBrandsPage::AdminBrandsPage(std::unique_ptr<AdminBrandsCubit> cubit, QWidget *parent)
    : AdminCatalogPage({.title = &l10n::adminBrandsTitle,
                        .explanation = &l10n::adminBrandsSub,
                        .formHeader = &l10n::adminBrandNewHeader,
                        .createLabel = &l10n::adminNocRateCreateBtn,
                        .listHeader = &l10n::adminBrandExistingHeader,
                        .emptyMessage = &l10n::adminBrandsEmpty,
                        .emptyIcon = {QStringLiteral("local_offer"), true}},
                       parent)
    , m_cubit(std::move(cubit))
{
    m_name = addField(&l10n::adminTierNameLbl, KeyboardType::text,
                      [this](const QString &text) -> std::optional<QString> {
                          if (text.trimmed().isEmpty())
                              return l10n::requiredField(this);
                          return std::nullopt;
                      });
    m_nameNe = addField(&l10n::adminTierNameNeLbl, KeyboardType::text);
    m_size = addField(&l10n::adminBrandSizeKgLbl, KeyboardType::number,
                      [this](const QString &text) -> std::optional<QString> {
                          if (!text.trimmed().isEmpty() && !catalogPositiveNumber(text))
                              return l10n::adminBrandSizeErr(this);
                          return std::nullopt;
                      });
    m_subscription = m_cubit->listen([this](const AdminBrandsCubit::State &) { showRows(); });
    showRows();
}

AdminBrandsPage::~AdminBrandsPage()
{
    m_subscription = {};
    m_cubit->close();
}

void AdminBrandsPage::load(bool fresh)
{
    launch(m_cubit->reload(fresh));
}

QCoro::Task<void> AdminBrandsPage::reloadFresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

void AdminBrandsPage::showRows()
{
    using Status = AdminBrandsCubit::State::Status;
    const AdminBrandsCubit::State &state = m_cubit->state();
    setCreating(state.creating);
    const bool loading = state.status == Status::initial || state.status == Status::loading;
    showList(loading,
             state.status == Status::error ? std::optional<QString>(messageCode(state.errorCode, this))
                                           : std::nullopt,
             state.status == Status::loaded && state.isEmpty());
    if (state.status == Status::loaded && state.rows == m_shownRows && !m_cards.empty()) {
        for (AdminBrandCard *card : m_cards)
            card->setWriting(state.writing.contains(card->property("rowId").toString()));
        return;
    }
    clearRows();
    m_cards.clear();
    m_shownRows.clear();
    if (state.status != Status::loaded)
        return;
    m_shownRows = state.rows;
    const auto addCard = [this](const QString &id, AdminBrandCard *card) {
        card->setProperty("rowId", id);
        m_cards.push_back(card);
        rows()->addWidget(card);
    };
    for (const AdminBrandRow &row : state.rows)
        addCard(row.id, new AdminBrandCard(row, state.writing.contains(row.id),
                                             [this, id = row.id](bool active) {
                                                 launch(switchBrand(id, active));
                                             }));
}

void AdminBrandsPage::create()
{
    launch(createBrand());
}

QCoro::Task<void> AdminBrandsPage::createBrand()
{
    const Owner owner(this);
    const bool nameOk = m_name->validate();
    const bool sizeOk = m_size->validate();
    if (!nameOk || !sizeOk || m_cubit->state().creating)
        co_return;
    const QString size = m_size->text().trimmed();
    QCoro::Task<WriteResult<bool>> creating =
        m_cubit->create(m_name->text().trimmed(), m_nameNe->text().trimmed(),
                        size.isEmpty() ? std::nullopt : catalogPositiveNumber(size));
    const WriteResult<bool> result = co_await owner.call(std::move(creating));
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written())
        co_return showSnack(this, messageCode(result.code(), this), SnackType::error);
    for (CusTextForm *field : {m_name, m_nameNe, m_size})
        field->setText(QString());
}

QCoro::Task<void> AdminBrandsPage::switchBrand(QString id, bool active)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> writing = m_cubit->setActive(std::move(id), active);
    const WriteResult<bool> result = co_await owner.call(std::move(writing));
    if (result.end != WriteEnd::busy && !result.written())
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
