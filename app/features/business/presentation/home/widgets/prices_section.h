#pragma once

#include "features/business/api/dealer_profile_model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class LabelValueRow;
class VornaTextButton;

// The dealer's prices: gas, half cylinder (while sold), cylinder without gas and delivery,
// with "Edit" opening the prices sheet.
class PricesSection final : public QWidget
{
    Q_OBJECT

public:
    explicit PricesSection(std::function<void()> onEdit, QWidget *parent = nullptr);

    void show(const DealerProfileModel &profile);
    VornaTextButton *editButton() const { return m_edit; }
    const std::vector<LabelValueRow *> &rows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    DealerProfileModel m_profile;
    KitText *m_title;
    VornaTextButton *m_edit;
    QVBoxLayout *m_list;
    std::vector<LabelValueRow *> m_rows;
};

}  // namespace vorna
