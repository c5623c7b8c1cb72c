#pragma once

#include <QMargins>
#include <QWidget>

namespace vorna {

class VornaFigure;

// What a figure's poses paint outside its box: a mouse-transparent sibling of the figure,
// stacked right above it and larger by the given margins, that paints the figure again
// everywhere except over the box, which the figure paints itself.
class VornaFigureOverflow final : public QWidget
{
    Q_OBJECT

public:
    explicit VornaFigureOverflow(VornaFigure *figure);

    // Takes the figure's parent, stacking and geometry grown by margins.
    void follow(QMargins margins);
    void followGeometry();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaFigure *m_figure;
    QMargins m_margins;
};

}  // namespace vorna
