#pragma once

#include "features/customers/data/models/customer_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class SearchField;
class VornaInkWell;

// Picks one of the candidates for own prices, closing with that CustomerModel. Its search runs
// here, asking nothing: a candidate stays when its name (the phone when it has none) holds the
// trimmed text in any case, or its phone holds it as typed.
class CustomerPickerSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit CustomerPickerSheet(std::vector<CustomerModel> candidates, QWidget *parent = nullptr);

    SearchField *search() const { return m_search; }
    // The lines shown, in the candidates' order.
    const std::vector<VornaInkWell *> &lines() const { return m_lines; }
    // Null while a candidate is shown.
    KitText *nothingFound() const { return m_nothing; }

    // Whether customer stays for the query (trimmed; empty keeps every candidate).
    static bool matches(const CustomerModel &customer, const QString &query);

private:
    void filter(const QString &query);

    std::vector<CustomerModel> m_candidates;
    SearchField *m_search;
    QWidget *m_list;
    QVBoxLayout *m_rows;
    std::vector<VornaInkWell *> m_lines;
    KitText *m_nothing = nullptr;
};

}  // namespace vorna
