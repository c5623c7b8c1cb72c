#pragma once

#include <QWidget>

namespace vorna {

// A blank page that, after its first frame and only while it is still mounted, sends its
// navigator to "/": the entry flow then runs again from the splash page.
class RestartFromSplash final : public QWidget
{
    Q_OBJECT

public:
    explicit RestartFromSplash(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
