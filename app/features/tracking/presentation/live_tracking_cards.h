#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// What the live tracking layout shows of the order, made by the page that hosts it: the
// order's summary and timeline cards (taken over by the layout), the order's assigned agent
// and the agent card of a contact.
struct LiveTrackingCards final
{
    QWidget *summary = nullptr;
    QWidget *timeline = nullptr;
    QString assignedAgentName{};
    QString assignedAgentPhone{};
    // The agent card of a name and phone with the vehicle's label (empty for none).
    std::function<QWidget *(const QString &name, const QString &phone, const QString &vehicleLabel)>
        agentCard{};
};

}  // namespace vorna
