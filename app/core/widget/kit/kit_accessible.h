#pragma once

#include <QAccessibleWidget>

namespace vorna {

class KitWidget;

// The accessibility node of a kit widget: the role and press action it declares, its
// accessible name and description, "unavailable" while it cannot act, and its child widgets
// but the kit widgets that are parts of it. The node answers for a whole kit widget only: it
// is invalid, and answers nothing, once its widget is being destroyed.
class KitAccessible final : public QAccessibleWidget
{
public:
    explicit KitAccessible(KitWidget *widget);
    ~KitAccessible() override;

    // Called as the kit widget's destructor starts: assistive technology hears of the
    // destruction of the node it read while the node can still name its parent, and every
    // node of the widget is invalid from then on.
    static void widgetGoes(KitWidget *widget);

    bool isValid() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    // The widget; null once it is gone or being destroyed.
    KitWidget *kit() const;
    QList<QWidget *> nodeChildren() const;
};

// Makes assistive technology use KitAccessible for every kit widget; safe to call often.
void installKitAccessibility();

}  // namespace vorna
