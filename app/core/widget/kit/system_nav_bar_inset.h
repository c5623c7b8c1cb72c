#pragma once

#include <QWidget>

namespace vorna {

// The outermost wrapper of every page. It fills itself with its child and follows the
// window's metrics; there is no system navigation bar to keep clear of on the desktop.
class SystemNavBarInset final : public QWidget
{
    Q_OBJECT

public:
    explicit SystemNavBarInset(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

private:
    QWidget *m_child = nullptr;
};

}  // namespace vorna
