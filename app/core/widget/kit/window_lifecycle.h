#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vorna {

// The application's life cycle as a desktop window shows it: paused when the window is
// minimised or hidden, resumed when it is shown again. Losing the focus is only inactive:
// activeChanged reports it, paused and resumed do not.
class WindowLifecycle final : public QObject
{
    Q_OBJECT

public:
    // Watches the window of context (the top-level widget it sits in).
    explicit WindowLifecycle(QWidget *context);

    bool isPaused() const { return m_paused; }
    // Whether the window is the active one (has the focus).
    bool isActive() const { return m_active; }

signals:
    void paused();
    void resumed();
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QWidget> m_window;
    bool m_paused = false;
    bool m_active = false;
};

}  // namespace vorna
