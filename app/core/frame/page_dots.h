#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QVariantAnimation>

namespace vorna {

// One bar per page under a page view: the current one longer and in the active colour, the
// others short in the inactive colour; the change takes 200 ms (at once under reduced
// motion). Decoration only: the page view and its buttons carry the meaning.
class PageDots final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kChangeMs = 200;

    struct Args
    {
        int count = 3;
        ColorRole active = ColorRole::accent;
        ColorRole inactive = ColorRole::border;
        qreal scale = 1;
    };

    explicit PageDots(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    int count() const { return m_args.count; }
    int current() const { return m_current; }
    void setCurrent(int index);
    // The width of the bar of index now, in logical pixels.
    qreal barWidth(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    int m_current = 0;
    int m_previous = 0;
    qreal m_progress = 1;
    QVariantAnimation m_animation;
};

}  // namespace vorna
