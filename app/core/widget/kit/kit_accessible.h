#pragma once

#include <QAccessibleWidget>

namespace vorna {

class KitWidget;

// The accessibility node of a kit widget: the role and press action it declares, its
// accessible name and description, "unavailable" while it cannot act, and its child widgets
// but the kit widgets that are parts of it.
class KitAccessible final : public QAccessibleWidget
{
public:
    explicit KitAccessible(KitWidget *widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    KitWidget *kit() const;
    QList<QWidget *> nodeChildren() const;
};

// Makes assistive technology use KitAccessible for every kit widget; safe to call often.
void installKitAccessibility();

}  // namespace vorna
