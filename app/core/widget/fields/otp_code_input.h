#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

class QLineEdit;

namespace vorna {

// Four code boxes, 60 high, that show the characters of an invisible one-line field lying
// over them; screen readers reach the field, not the boxes. The border tells the state:
// the error colour while wrong, the full accent while complete or busy, else the accent at
// 40 %.
class OtpCodeInput final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kLength = 4;
    enum class Look { idle, strong, wrong };

    explicit OtpCodeInput(std::function<void(const QString &)> onChanged,
                          QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setLook(Look look);
    Look look() const { return m_look; }
    QColor borderColor() const;
    void setAccessibleLabel(const QString &label);
    QLineEdit *editor() const { return m_editor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF boxRect(int index) const;

    QLineEdit *m_editor;
    Look m_look = Look::idle;
};

}  // namespace vorna
