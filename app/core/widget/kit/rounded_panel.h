#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

namespace vorna {

struct VornaTheme;

// A surface with rounded corners filled at the theme in force: cards, dialogs and sheets
// whose children lay themselves out on it.
class RoundedPanel final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        qreal radius = 0;
        std::function<QColor(const VornaTheme &)> fill{};
        bool squareBottom = false;  // a sheet rising from the bottom edge
    };

    explicit RoundedPanel(Args args, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

// The faint card shadow (a blur of 3, 1 px down) around a rounded card drawn at card: the
// widening, fading outlines need 3 px of room beside it and 4 px below.
void paintCardShadow(QPainter &painter, const QRectF &card, qreal radius);

}  // namespace vorna
