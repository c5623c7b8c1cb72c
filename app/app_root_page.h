#pragma once

#include <QWidget>

namespace vorna {

// The page the app shows until the entry flow takes over.
class AppRootPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AppRootPage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
