#pragma once

#include <QPointer>
#include <QWidget>

namespace vorna {

class SignaturePadController;

// The box a signature is drawn in with the mouse or a pen: white, with a thin border, as
// wide as it is given and kHeight high. What is drawn outside it is not shown.
class SignaturePad final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 220;

    explicit SignaturePad(SignaturePadController *controller, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<SignaturePadController> m_controller;
};

}  // namespace vorna
