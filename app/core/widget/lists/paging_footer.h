#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class FlameLoop;

enum class PagingFooterStatus { idle, loading, end };

// The last item of a paged list: nothing while idle, a loader while the next page loads,
// the end-of-results line when there is no further page.
class PagingFooter final : public KitWidget
{
    Q_OBJECT

public:
    explicit PagingFooter(PagingFooterStatus status = PagingFooterStatus::idle,
                          QWidget *parent = nullptr);

    PagingFooterStatus status() const { return m_status; }
    void setStatus(PagingFooterStatus status);

    // The footer's height for status at width; 0 when idle.
    static int heightFor(PagingFooterStatus status, const QWidget *context, qreal textScale,
                         int width);
    // Paints the footer for status into rect; phase (0 to 1) drives the loader.
    static void paint(QPainter &painter, const QRect &rect, PagingFooterStatus status,
                      const QWidget *context, qreal textScale, qreal phase);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void appearanceChanged() override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncAnimation();

    PagingFooterStatus m_status;
    FlameLoop *m_flame = nullptr;
};

}  // namespace vorna
