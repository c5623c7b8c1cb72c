#pragma once

#include "core/utils/clock.h"

#include <QWidget>

#include <optional>

namespace vorna {

class KitText;
class VornaFigure;

// The picture under the composer's quantity: the merchant's stock, the delivery figure and
// one cylinder per ordered cylinder (with the empties that go back on an exchange). A
// change of quantity plays the figure's sequence first; the drawn count follows when the
// figure has done its part. Decoration only: no input, hidden from screen readers.
class QuantityStepperVisual final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxDrawn = 6;

    QuantityStepperVisual(int qty, bool exchange, QWidget *parent = nullptr);
    ~QuantityStepperVisual() override;

    void setQty(int qty);
    int qty() const { return m_qty; }
    // The count drawn now.
    int displayedQty() const { return m_displayedQty; }
    VornaFigure *figure() const { return m_figure; }
    // How long after a change the drawn count follows, in milliseconds.
    static int delayMs(bool exchange, bool rose);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showDisplayed(int qty);
    void relabel();

    int m_qty;
    const bool m_exchange;
    int m_displayedQty;
    int m_playCount = 0;
    std::optional<Clock::TimerId> m_pending;
    VornaFigure *m_figure;
    QWidget *m_order;
    QWidget *m_empties = nullptr;
    KitText *m_stockLabel;
    KitText *m_orderLabel;
    KitText *m_emptiesLabel = nullptr;
};

}  // namespace vorna
