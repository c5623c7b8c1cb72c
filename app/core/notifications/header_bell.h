#pragma once

#include "core/bloc/subscription.h"
#include "core/widget/kit/kit_pressable.h"

#include <QColor>

#include <functional>
#include <optional>

namespace vorna {

class NoticountCubit;

// The bell of the coloured page headers: the filled white bell with 12 px around it, in a
// circle of the background colour when one is given, wearing the unread count of
// NoticountCubit as a badge while it is above 0. One button on the accessibility tree,
// named by the count. Hidden, taking no space, while the counter shell shows its chrome,
// which has a bell of its own.
class HeaderBell final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onTap{};
        std::optional<QColor> background{};
    };

    // Reads NoticountCubit from the scope above parent.
    HeaderBell(Args args, QWidget *parent);

    int count() const;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void watchWindow();
    void followFrame();

    NoticountCubit &m_cubit;
    std::optional<QColor> m_background;
    Subscription m_subscription;
    Subscription m_tabSubscription;
    QWidget *m_watchedWindow = nullptr;
    bool m_framed = false;
};

}  // namespace vorna
