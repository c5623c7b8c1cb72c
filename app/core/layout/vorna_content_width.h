#pragma once

#include <QWidget>

#include <optional>

namespace vorna {

// Caps the width of page content: the child is at most maxWidth wide, centred at the top,
// with the page background showing on both sides of a wider window.
class VornaContentWidth final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageMaxWidth = 1040;
    // Sign-in, one-time-code and full-name pages.
    static constexpr int formMaxWidth = 480;

    explicit VornaContentWidth(QWidget *child, int maxWidth = pageMaxWidth,
                               QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    int maxWidth() const { return m_maxWidth; }
    void setMaxWidth(int maxWidth);

    // The child's box in a space of the given size; an absent (unbounded) width leaves the
    // child its own width, an absent height its own height.
    static QRect childGeometry(std::optional<int> availableWidth,
                               std::optional<int> availableHeight, int maxWidth, QSize childSize);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QWidget *m_child;
    int m_maxWidth;
};

}  // namespace vorna
