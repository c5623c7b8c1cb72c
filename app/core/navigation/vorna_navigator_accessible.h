#pragma once

#include <QAccessibleWidget>

namespace vorna {

class VornaNavigator;

// The accessibility node of a navigator: its children are the pages of its stack, bottom
// first, and no page it let go that still waits for its deletion. Invalid once the navigator
// is being destroyed.
class VornaNavigatorAccessible final : public QAccessibleWidget
{
public:
    explicit VornaNavigatorAccessible(VornaNavigator *navigator);

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Makes assistive technology use this node for every navigator; safe to call often.
    static void install();

private:
    QList<QWidget *> pages() const;
};

}  // namespace vorna
