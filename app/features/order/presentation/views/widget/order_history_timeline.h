#pragma once

#include "features/order/api/order_status_history_entry.h"

#include "core/widget/kit/kit_widget.h"

#include <vector>

namespace vorna {

// An order's status history, newest first: per entry a round badge with the status icon,
// a connector down to the next row (not under the oldest), the status label, the history
// line and the time in Nepal time. The newest entry is coloured and tagged "Now".
class OrderHistoryTimeline final : public KitWidget
{
    Q_OBJECT

public:
    explicit OrderHistoryTimeline(std::vector<OrderStatusHistoryEntry> entries,
                                  QWidget *parent = nullptr);

    // Newest first, as drawn.
    const std::vector<OrderStatusHistoryEntry> &rows() const { return m_rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row;
    std::vector<Row> layoutRows(int width) const;

    std::vector<OrderStatusHistoryEntry> m_rows;
};

}  // namespace vorna
