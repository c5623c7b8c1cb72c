#pragma once

#include "features/safety/data/models/my_cylinder_model.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QVBoxLayout;

namespace vorna {

class CusButton;
class CusTextForm;
class GetSetStorage;

// The customer's own cylinders with the date each is due for its test and its status,
// and the form that adds one; each row removes its cylinder.
class MyCylindersSection final : public QWidget
{
    Q_OBJECT

public:
    explicit MyCylindersSection(GetSetStorage *storage = nullptr, QWidget *parent = nullptr);

    const std::vector<MyCylinderModel> &cylinders() const { return m_cylinders; }
    QList<QWidget *> rows() const;
    CusButton *addButton() const { return m_add; }
    QWidget *form() const { return m_form; }
    // Null while the brands are offered as a list.
    CusTextForm *brandField() const { return m_brandField; }
    QComboBox *brandBox() const { return m_brandBox; }
    CusTextForm *nicknameField() const { return m_nicknameField; }
    QComboBox *quarterBox() const { return m_quarterBox; }
    CusTextForm *yearField() const { return m_yearField; }
    CusButton *saveButton() const { return m_save; }

    void save();
    void removeAt(qsizetype index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showRows();
    void showBrands();
    QString currentYearDigits() const;

    GetSetStorage *m_storage;
    std::vector<MyCylinderModel> m_cylinders;
    std::vector<QString> m_brandNames;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_brandSlot = nullptr;
    CusTextForm *m_brandField = nullptr;
    QComboBox *m_brandBox = nullptr;
    CusTextForm *m_nicknameField = nullptr;
    QComboBox *m_quarterBox = nullptr;
    CusTextForm *m_yearField = nullptr;
    CusButton *m_add = nullptr;
    CusButton *m_save = nullptr;
    bool m_brandsAsked = false;
    Subscription m_brands;
};

}  // namespace vorna
