#pragma once

#include <QPoint>
#include <QWidget>

namespace vorna {

class VornaIconButton;

// The application content with the inspector's launcher floating over it: a round button in
// the bottom-right corner that opens the recorded calls. Dragging the button moves it out of
// the way; it keeps its distance from that corner when the window is resized.
class NetworkInspectorLauncher final : public QWidget
{
    Q_OBJECT

public:
    explicit NetworkInspectorLauncher(QWidget *content, QWidget *parent = nullptr);

    VornaIconButton *button() const { return m_button; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(QPoint topLeft);
    void placeFromCorner();

    VornaIconButton *m_button;
    // From the button's bottom-right corner to the window's.
    QPoint m_cornerGap;
    QPoint m_pressOffset;
    bool m_pressed = false;
    bool m_dragging = false;
};

}  // namespace vorna
