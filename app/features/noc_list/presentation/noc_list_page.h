#pragma once

#include "features/noc_list/presentation/noc_list_cubit.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vorna {

class CusButton;
class NocListTableModel;
class ReadStateView;
class VornaTableView;

// The dealer's gas-buyers record: a range of days in BS or AD, the totals, a preview of the
// lines, the PDF and Excel downloads saved where the dealer chooses, and the signature and
// stamp printed on the PDF. Without a dealer it says so and asks nothing.
class NocListPage final : public QWidget
{
    Q_OBJECT

public:
    NocListPage(QString dealerId, NocListRepository repository,
                NocListCubit::Today today = {}, QWidget *parent = nullptr);
    ~NocListPage() override;

    NocListCubit *cubit() const { return m_cubit.get(); }
    VornaTableView *table() const { return m_table; }
    CusButton *pdfButton() const { return m_pdf; }
    CusButton *excelButton() const { return m_excel; }

    // The range a custom pick may span, else the error snack; true when it ran.
    bool pickCustom(const QDate &start, const QDate &end);
    QCoro::Task<void> exportAs(QString format);

private:
    void show(const NocListState &state);
    QWidget *buildHead(const NocListState &state);
    QWidget *buildBody(const NocListState &state);
    QWidget *buildLoaded(const NocListLoaded &loaded);
    QWidget *buildMarks(const NocList &list);
    void openCustomPicker();

    QString m_dealerId;
    NocListRepository m_repository;
    std::unique_ptr<NocListCubit> m_cubit;
    QVBoxLayout *m_slot = nullptr;
    ReadStateView *m_view = nullptr;
    NocListTableModel *m_model = nullptr;
    VornaTableView *m_table = nullptr;
    CusButton *m_pdf = nullptr;
    CusButton *m_excel = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
