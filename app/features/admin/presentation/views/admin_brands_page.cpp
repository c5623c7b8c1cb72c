/*
 * Joins the brand cubit to the shared catalog page. The constructor adds the form's fields and the
 * list, then listens to the cubit; showRows turns its state into the button's busy look, the
 * loading, error or empty view, and the rows. Actions go the other way: the create button and the
 * switches launch coroutines that call the cubit and show a snack on failure. The page owns the
 * cubit and closes it when destroyed.
 */
#include "admin_brands_page.h"

#include "admin_catalog_input.h"
#include "admin_catalog_card_parts.h"

#include "features/admin/presentation/cubit/admin_brands_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_type.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// Rows measured per batch: 120 brands take three batches, of 50, 50 and 20.
constexpr int kBrandLayoutBatch = 50;

}  // namespace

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
                          // A name of blanks alone counts as missing, in line with createBrand,
                          // which sends the trimmed text.
                          if (text.trimmed().isEmpty())
                              return l10n::requiredField(this);
                          return std::nullopt;
                      });
    m_nameNe = addField(&l10n::adminTierNameNeLbl, KeyboardType::text);
    m_size = addField(&l10n::adminBrandSizeKgLbl, KeyboardType::number,
                      [this](const QString &text) -> std::optional<QString> {
                          // An empty size passes, as a brand may have none. Any other text must be
                          // a number above 0, so "0", "-5" and "abc" show the error.
                          if (!text.trimmed().isEmpty() && !catalogPositiveNumber(text))
                              return l10n::adminBrandSizeErr(this);
                          return std::nullopt;
                      });
    m_list = new PagedListView;
    m_list->setFrameShape(QFrame::NoFrame);
    // A long catalogue is measured a batch per turn of the event loop, so that no frame
    // waits for all of it.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(kBrandLayoutBatch);
    m_model = new RowListModel<AdminBrandListRow>(
        [](const AdminBrandListRow &row) {
            // A brand of 14.2 kg reads as its name followed by ", 14.2 kg"; without a size the
            // name stands alone.
            return row.brand.sizeKg ? row.brand.name + u", " + adminBrandSizeText(*row.brand.sizeKg)
                                    : row.brand.name;
        },
        m_list);
    m_delegate = new AdminBrandDelegate(this, m_list);
    m_delegate->setParent(m_list);
    m_delegate->setOnAction([this](int row, int) {
        // switchBrand takes the id by value, so the running write does not depend on this row,
        // which a new state may replace meanwhile.
        const AdminBrandRow &brand = m_model->at(row).brand;
        launch(switchBrand(brand.id, !brand.isActive));
    });
    // The card is its switch's label: Enter on a card, or a click beside the switch, turns it
    // too (unless its write runs).
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        const AdminBrandListRow &shown = m_model->at(row);
        if (!shown.writing)
            launch(switchBrand(shown.brand.id, !shown.brand.isActive));
    });
    m_list->setRowDelegate(m_delegate);
    // Worked out once, here: a window 1000 high gives 600. Without a parent the height counts as
    // 860, which gives 516.
    m_list->setRowsModel(m_model);
    // The list scrolls in a box of 60 % of the window's height.
    m_list->setFixedHeight(qRound((parent ? parent->window()->height() : 860) * 0.6));
    m_list->hide();
    rows()->addWidget(m_list);
    // Comes after the list, model and delegate are made, since showRows uses all three. The direct
    // call then shows the state the cubit already holds, without waiting for a change.
    m_subscription = m_cubit->listen([this](const AdminBrandsCubit::State &) { showRows(); });
    showRows();
}

AdminBrandsPage::~AdminBrandsPage()
{
    // The subscription ends before the cubit closes, so that nothing published while closing can
    // reach showRows on a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminBrandsPage::load(bool fresh)
{
    launch(m_cubit->reload(fresh));
}

// Unlike load, which only starts a reading, this gives a task that ends with it, so the refresh
// can wait for the result.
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
    // The initial state counts as loading, so the page does not look empty before its first
    // reading.
    const bool loading = state.status == Status::initial || state.status == Status::loading;
    showList(loading,
             state.status == Status::error ? std::optional<QString>(messageCode(state.errorCode, this))
                                           : std::nullopt,
             state.status == Status::loaded && state.isEmpty());
    // Filled from a loaded state only. During a reload or after an error it stays empty, which
    // also hides the list below.
    std::vector<AdminBrandListRow> shown;
    if (state.status == Status::loaded) {
        for (const AdminBrandRow &row : state.rows)
            shown.push_back({.brand = row, .writing = state.writing.contains(row.id)});
    }
    // A turned switch or a write that starts changes a row but not the count, and then the
    // delegate's layouts are dropped. The comparison has to come before the model takes the new
    // rows, or there would be no difference left to see.
    if (shown.size() == m_model->rows().size() && shown != m_model->rows())
        m_delegate->forgetLayouts();
    m_model->showRows(shown);
    m_list->setVisible(!shown.empty());
}

void AdminBrandsPage::create()
{
    launch(createBrand());
}

QCoro::Task<void> AdminBrandsPage::createBrand()
{
    const Owner owner(this);
    // Both fields are checked before either result is tested, so both errors show at once; a
    // joined && would skip the size when the name fails.
    const bool nameOk = m_name->validate();
    const bool sizeOk = m_size->validate();
    if (!nameOk || !sizeOk || m_cubit->state().creating)
        co_return;
    // The size has passed its check by now, so sending none means that the field was left empty.
    const QString size = m_size->text().trimmed();
    QCoro::Task<WriteResult<bool>> creating =
        m_cubit->create(m_name->text().trimmed(), m_nameNe->text().trimmed(),
                        size.isEmpty() ? std::nullopt : catalogPositiveNumber(size));
    const WriteResult<bool> result = co_await owner.call(std::move(creating));
    // A busy end is passed over: no snack shows, and the fields keep their text.
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written())
        co_return showSnack(this, messageCode(result.code(), this), SnackType::error);
    // Cleared only after a write that went through, so that a failure leaves the text there to
    // send again.
    for (CusTextForm *field : {m_name, m_nameNe, m_size})
        field->setText(QString());
}

// The page does not touch the row itself: what the switch shows comes from the cubit's state
// through showRows, and only a failure is reported here.
QCoro::Task<void> AdminBrandsPage::switchBrand(QString id, bool active)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> writing = m_cubit->setActive(std::move(id), active);
    const WriteResult<bool> result = co_await owner.call(std::move(writing));
    if (result.end != WriteEnd::busy && !result.written())
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
