#pragma once

#include <QWidget>

namespace vorna::engine {

// The engine's view: holds the app's root widget and reports every drawn frame.
class EngineView final : public QWidget
{
    Q_OBJECT

public:
    explicit EngineView(QWidget *parent = nullptr);

    void setRoot(std::unique_ptr<QWidget> root);
    QWidget *root() const { return m_root; }

    // Draws a frame now: on screen when visible, otherwise into an offscreen image, so
    // that a host can wait for the first frame before it shows its window.
    void forceRedraw();

Q_SIGNALS:
    void frameDrawn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_root = nullptr;
    bool m_frameReportPending = false;
    void reportFrame();
};

}  // namespace vorna::engine
