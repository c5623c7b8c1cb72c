#pragma once

#include <QWidget>

class QBoxLayout;

namespace vorna {

class CusButton;

// Two buttons of one width side by side while both labels fit there on one line, else one
// over the other, the first on top.
class ButtonPair final : public QWidget
{
    Q_OBJECT

public:
    ButtonPair(CusButton *first, CusButton *second, QWidget *parent = nullptr);

    bool isStacked() const;
    // As narrow as the two buttons one over the other: side by side is only where they fit.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QBoxLayout *m_layout;
    CusButton *m_first;
    CusButton *m_second;
};

}  // namespace vorna
