#pragma once

#include "core/theme/kit_metrics.h"

#include <QList>
#include <QWidget>

class QBoxLayout;

namespace vorna {

class CusButton;

// Two buttons (or a row of segments) of one width side by side while every label fits there
// on one line, else one over the other, the first on top.
class ButtonPair final : public QWidget
{
    Q_OBJECT

public:
    ButtonPair(CusButton *first, CusButton *second, QWidget *parent = nullptr);
    explicit ButtonPair(QList<CusButton *> buttons, int spacing = Spacing::s12,
                        QWidget *parent = nullptr);

    bool isStacked() const;
    // As narrow as the buttons one over the other: side by side is only where they fit.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QBoxLayout *m_layout;
    QList<CusButton *> m_buttons;
};

}  // namespace vorna
