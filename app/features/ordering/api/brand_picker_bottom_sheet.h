#pragma once

#include "features/order/api/cylinder_brand_model.h"
#include "features/order/api/order_sheet_surface.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class SearchField;

// Picks one brand of a list: a search over the names (any case, anywhere in the name) and
// one row per brand in the list's order; closes with the tapped brand.
class BrandPickerBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit BrandPickerBottomSheet(std::vector<CylinderBrandModel> brands,
                                    QWidget *parent = nullptr);

    // Opens the picker over context's window, at most 60 % of it high.
    static QCoro::Task<std::optional<CylinderBrandModel>>
    show(QWidget *context, std::vector<CylinderBrandModel> brands);

    SearchField *search() const { return m_search; }
    // The names of the rows shown, in order.
    QStringList shownNames() const;
    // The message shown instead of rows; empty while rows show.
    QString emptyMessage() const;
    void tapRow(int index);

private:
    void filter(const QString &text);

    std::vector<CylinderBrandModel> m_brands;
    std::vector<CylinderBrandModel> m_shown;
    SearchField *m_search;
    QVBoxLayout *m_rows;
    KitText *m_empty;
};

}  // namespace vorna
