#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vorna::engine {

// The engine's view: holds the app's root widget and reports every drawn frame.
class EngineView final : public QWidget
{
    Q_OBJECT

public:
    explicit EngineView(QWidget *parent = nullptr);

    void setRoot(std::unique_ptr<QWidget> root);
    QWidget *root() const { return m_root; }

    // Draws a frame now: on screen when visible, otherwise into an offscreen recording, so
    // that a host can wait for the first frame before it shows its window.
    void forceRedraw();

    // Runs callback on the event loop once the root has drawn its first frame, the app's
    // first screen (queued at once when it has).
    void afterFirstScreen(std::function<void()> callback);

Q_SIGNALS:
    void frameDrawn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_root = nullptr;
    bool m_frameReportPending = false;
    bool m_rootPainted = false;
    bool m_firstScreenDrawn = false;
    std::vector<std::function<void()>> m_afterFirstScreen;
    void reportFrame();
    void firstScreenDrawn();
};

}  // namespace vorna::engine
