#pragma once

#include <QWidget>

namespace vorna {

// Google's four-colour "G", drawn from its vector shape at a side of size.
class GoogleGMark final : public QWidget
{
    Q_OBJECT

public:
    explicit GoogleGMark(int size, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};

}  // namespace vorna
