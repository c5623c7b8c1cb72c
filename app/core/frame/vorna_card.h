#pragma once

#include <QWidget>

class QBoxLayout;

namespace vorna {

// A rounded panel in the card surface colour with a thin border, holding its children in
// a row or column (layout()).
class VornaCard final : public QWidget
{
    Q_OBJECT

public:
    enum class Direction { column, row };

    explicit VornaCard(Direction direction = Direction::column, int padding = 0,
                       QWidget *parent = nullptr);

    QBoxLayout *boxLayout() const { return m_layout; }
    void addWidget(QWidget *widget, int stretch = 0);

    static constexpr qreal radius = 14;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBoxLayout *m_layout;
};

}  // namespace vorna
