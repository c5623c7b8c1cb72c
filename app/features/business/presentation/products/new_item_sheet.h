#pragma once

#include "features/business/data/repository/dealer_product_repository.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;

// A new item: name (required), category, price (an amount of 0 or more) and stock (a whole
// number of 0 or more, "0" at first). Save hands it to the page's holder and closes the
// sheet with true once the platform has it; a failure says so and keeps what was typed.
class NewItemSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    // True once saved; false shows the failure.
    using Save = std::function<QCoro::Task<bool>(DealerProductRepository::NewItem item)>;

    explicit NewItemSheet(Save onSave, QWidget *parent = nullptr);

    CusTextForm *nameField() const { return m_name; }
    CusTextForm *categoryField() const { return m_category; }
    CusTextForm *priceField() const { return m_price; }
    CusTextForm *stockField() const { return m_stock; }
    CusButton *saveButton() const { return m_save; }

    // The item the fields describe, or none while one has an error.
    std::optional<DealerProductRepository::NewItem> validItem();

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> save();
    void readTexts();

    Save m_onSave;
    bool m_saving = false;
    KitText *m_title;
    CusTextForm *m_name;
    CusTextForm *m_category;
    CusTextForm *m_price;
    CusTextForm *m_stock;
    CusButton *m_save;
};

}  // namespace vorna
