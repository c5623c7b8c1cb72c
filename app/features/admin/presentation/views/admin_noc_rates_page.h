#pragma once

#include "admin_catalog_page.h"

#include "features/admin/data/model/admin_noc_rate_row.h"

#include "core/bloc/subscription.h"

#include <QDate>

#include <map>
#include <memory>
#include <vector>
#include <optional>

namespace vorna {

class AdminNocRatesCubit;
class CusButton;
class CusTextForm;
class AdminNocRateCard;

// The NOC rates: every rate with its editable source, and the form of a new rate (district
// required, a ceiling in whole rupees above 0, the day it applies from or none). A source
// typed into a card and not saved yet stays through every reload.
class AdminNocRatesPage final : public AdminCatalogPage
{
    Q_OBJECT

public:
    AdminNocRatesPage(std::unique_ptr<AdminNocRatesCubit> cubit, QWidget *parent);
    ~AdminNocRatesPage() override;

    AdminNocRatesCubit &cubit() const { return *m_cubit; }
    CusTextForm *districtField() const { return m_district; }
    CusTextForm *priceField() const { return m_price; }
    CusTextForm *sourceField() const { return m_source; }
    CusButton *dateButton() const { return m_date; }
    void setEffectiveFrom(std::optional<QDate> day);
    const std::optional<QDate> &effectiveFrom() const { return m_effectiveFrom; }

protected:
    void load(bool fresh) override;
    QCoro::Task<void> reloadFresh() override;
    void create() override;

private:
    void showRows();
    QCoro::Task<void> createRate();
    QCoro::Task<void> pickEffectiveFrom();
    QCoro::Task<void> saveSource(QString id, QString source);

    std::unique_ptr<AdminNocRatesCubit> m_cubit;
    CusTextForm *m_district;
    CusTextForm *m_price;
    CusButton *m_date;
    CusTextForm *m_source;
    std::optional<QDate> m_effectiveFrom;
    // Sources typed into a card and not saved yet, by the rate's id.
    std::map<QString, QString> m_typedSources;
    // The rows the cards show, and the cards: a state that changes only what is being written
    // leaves them in place.
    std::vector<AdminNocRateRow> m_shownRows;
    std::vector<AdminNocRateCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
