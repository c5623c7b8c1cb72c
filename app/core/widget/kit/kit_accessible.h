#pragma once

#include <QAccessibleWidget>

namespace vorna {

class KitWidget;

// The accessibility node of a kit widget: the role and press action it declares, its
// accessible name and description, and "unavailable" while it cannot act.
class KitAccessible final : public QAccessibleWidget
{
public:
    explicit KitAccessible(KitWidget *widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    KitWidget *kit() const;
};

// Makes assistive technology use KitAccessible for every kit widget; safe to call often.
void installKitAccessibility();

}  // namespace vorna
