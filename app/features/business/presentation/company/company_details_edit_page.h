#pragma once

#include <QWidget>

namespace vorna {

class MerchantCompanyCard;

// "Business Details": the company card of the active dealer, to edit.
class CompanyDetailsEditPage final : public QWidget
{
    Q_OBJECT

public:
    CompanyDetailsEditPage(QString dealerId, QWidget *parent);

    MerchantCompanyCard *card() const { return m_card; }

private:
    MerchantCompanyCard *m_card;
};

}  // namespace vorna
