#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The chosen place under the map: a location icon, the address on one line and the point
// under it.
class PickedPlaceCard final : public KitWidget
{
    Q_OBJECT

public:
    explicit PickedPlaceCard(QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &coordinates() const { return m_coordinates; }
    void setPlace(const QString &title, const QString &coordinates);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_coordinates;
};

}  // namespace vorna
