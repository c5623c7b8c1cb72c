#pragma once

#include "features/credit/api/credit_account_model.h"
#include "features/credit/api/credit_lent_brand_model.h"
#include "features/credit/domain/credit_sheet_rules.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class CusButton;
class KitText;

// The cylinders lent to the customer: the count out and the deposit held, how long they have
// been out (in the danger colour after 30 days) and the brands, or what lending is when
// nothing is out; its buttons open the lend sheet to lend, take back or keep the deposit.
class LentCylindersCard final : public QWidget
{
    Q_OBJECT

public:
    LentCylindersCard(const CreditAccountModel &account, std::vector<CreditLentBrandModel> lent,
                      std::function<void(LendSheetMode)> onAction, QWidget *parent = nullptr);

    // Whole days from since to now, rounded down.
    static qint64 daysOut(const QDateTime &since, const QDateTime &now);

    CusButton *lendButton() const { return m_lend; }
    // Null while nothing is out.
    CusButton *takeBackButton() const { return m_takeBack; }
    CusButton *keepButton() const { return m_keep; }
    KitText *daysLine() const { return m_days; }

private:
    CusButton *m_lend = nullptr;
    CusButton *m_takeBack = nullptr;
    CusButton *m_keep = nullptr;
    KitText *m_days = nullptr;
};

}  // namespace vorna
