#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vorna {

// The tracking badge of one order on a desk card.
struct DeskFleetBadge final
{
    VornaIcon icon{};
    QString text{};
    // The delivery runs late or has lost its signal: drawn in the danger colours.
    bool alert = false;

    bool operator==(const DeskFleetBadge &) const = default;
};

// The dealer's deliveries on the road as the desk sees them: badges for its cards and the
// fleet map. The tracking feature fills it (the root provides a DeskFleetSource); without
// one the desk shows no badges and no map button.
class DeskFleet : public QObject
{
    Q_OBJECT

public:
    ~DeskFleet() override;

    virtual void refresh() = 0;
    // While the window is minimised or hidden the fleet stops refreshing itself.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual std::optional<DeskFleetBadge> badgeFor(const QString &orderId) const = 0;
    // True once loaded with at least one delivery: the map button shows.
    virtual bool hasDeliveries() const = 0;
    virtual void openMap(QWidget *context) = 0;

signals:
    void changed();
};

// Makes the fleet of one dealer for a desk page, whose language the badges speak; the page
// outlives its fleet.
struct DeskFleetSource final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;
    std::function<std::unique_ptr<DeskFleet>(const QString &dealerId, QWidget *desk)> make{};
};

}  // namespace vorna
