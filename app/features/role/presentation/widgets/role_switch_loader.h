#pragma once

#include <QWidget>

namespace vorna {

// The modal loader of the role switch: a scrim over the whole window holding only the
// flame loader (28) in the middle. Clicks outside do not close it; nothing below it can be
// reached while it shows.
class RoleSwitchLoader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFlameSize = 28;

    // Opens over context's window.
    static RoleSwitchLoader *open(QWidget *context);
    // The loader over context's window; null when none.
    static RoleSwitchLoader *openOver(const QWidget *context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit RoleSwitchLoader(QWidget *window);
};

}  // namespace vorna
