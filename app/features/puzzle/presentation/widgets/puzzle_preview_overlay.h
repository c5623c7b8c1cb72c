#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

namespace vorna {

class PuzzleBoard;

// What the finished picture looks like: a 60 % dark veil over the page with a card of the
// solved board in the small frame. A tap on the veil (or Escape) closes it; the card takes
// taps without closing.
class PuzzlePreviewOverlay final : public KitWidget
{
    Q_OBJECT

public:
    PuzzlePreviewOverlay(std::function<void()> onClose, QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onClose;
    QWidget *m_card;
};

}  // namespace vorna
