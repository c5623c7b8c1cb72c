#pragma once

#include "features/noc_admin/presentation/noc_coordinates_edit_routes.h"

#include "core/widget/map/geo_point.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class VornaMap;
class VornaMapController;

// Two degree fields and a map for one location: typing moves the pin, a tap on the map fills
// the fields. Nothing changes on the server until the save succeeds; the page then closes
// with true.
class NocLocationCoordinatesEditPage final : public QWidget
{
    Q_OBJECT

public:
    NocLocationCoordinatesEditPage(NocCoordinatesEditArgs args, QWidget *parent = nullptr);
    ~NocLocationCoordinatesEditPage() override;

    CusTextForm *latitudeField() const { return m_latitude; }
    CusTextForm *longitudeField() const { return m_longitude; }
    VornaMap *map() const { return m_map; }
    // The two fields as a point inside Nepal, else none.
    std::optional<GeoPoint> point() const;
    void tapMap(const GeoPoint &point);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void typed();
    void showPin();
    void setSaving(bool saving);
    void showError(std::optional<QString> code);
    QCoro::Task<void> save();

    NocCoordinatesEditArgs m_args;
    CusTextForm *m_latitude = nullptr;
    CusTextForm *m_longitude = nullptr;
    VornaMap *m_map = nullptr;
    KitText *m_error = nullptr;
    CusButton *m_save = nullptr;
    std::shared_ptr<VornaMapController> m_controller;
    bool m_saving = false;
};

}  // namespace vorna
