#pragma once

#include "features/admin_console/api/admin_loyalty_models.h"

#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;

namespace vorna {

class AdminLoyaltyCubit;
class SearchField;

// A search field with up to five customers under it: 300 ms after the last keystroke (the
// field's pause) it asks the holder; only the answer to the latest search is shown, a failed
// one shows none. A pick empties the field and hands the customer on.
class CustomerSearch final : public QWidget
{
    Q_OBJECT

public:
    CustomerSearch(AdminLoyaltyCubit &cubit, TextKey hint,
                   std::function<void(const AdminLoyaltyCustomerRow &)> onPick,
                   QWidget *parent = nullptr);

    SearchField *field() const { return m_field; }
    const std::vector<AdminLoyaltyCustomerRow> &results() const { return m_results; }
    // The result rows as shown, each pressing picks its customer.
    QList<QWidget *> resultRows() const;

private:
    void onChanged(const QString &text);
    QCoro::Task<void> search(QString text, quint64 ticket);
    void showResults(std::vector<AdminLoyaltyCustomerRow> rows);
    void pick(const AdminLoyaltyCustomerRow &row);

    AdminLoyaltyCubit &m_cubit;
    std::function<void(const AdminLoyaltyCustomerRow &)> m_onPick;
    SearchField *m_field;
    QWidget *m_box;
    QBoxLayout *m_rows;
    std::vector<AdminLoyaltyCustomerRow> m_results;
    quint64 m_searches = 0;
};

}  // namespace vorna
