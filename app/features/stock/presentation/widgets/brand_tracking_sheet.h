#pragma once

#include "features/order/api/cylinder_brand_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QSet>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class SearchField;

// "Brands you stock": every catalogue brand with whether its stock is tracked; a tap switches
// one brand at a time. The switch itself is the page's (it reloads the tab when it ends,
// whether or not the picker is still open); this sheet shows its own view of what is tracked.
class BrandTrackingSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    // Answers whether the switch of brand to on (tracked) or off was written.
    using Switch = std::function<QCoro::Task<bool>(CylinderBrandModel brand, bool on)>;

    BrandTrackingSheet(std::vector<CylinderBrandModel> catalogue, QSet<QString> tracked,
                       Switch switchBrand, QWidget *parent = nullptr);

    static QCoro::Task<void> show(QWidget *context, std::vector<CylinderBrandModel> catalogue,
                                  QSet<QString> tracked, Switch switchBrand);

    SearchField *search() const { return m_search; }
    // The names of the rows shown, in order.
    QStringList shownNames() const;
    bool isTracked(const QString &brandId) const { return m_stocked.contains(brandId); }
    // The line shown instead of rows; empty while rows show.
    QString emptyMessage() const;
    void tapRow(int index);

private:
    void filter(const QString &text);
    void rebuild();
    QCoro::Task<void> toggle(CylinderBrandModel brand);

    std::vector<CylinderBrandModel> m_catalogue;
    std::vector<CylinderBrandModel> m_shown;
    QSet<QString> m_stocked;
    QString m_switching;
    QString m_query;
    Switch m_switch;
    SearchField *m_search;
    QVBoxLayout *m_rows;
    KitText *m_empty;
};

}  // namespace vorna
