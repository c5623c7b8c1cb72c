#pragma once

#include <QWidget>

namespace vorna {

// A widget that places its children itself by its width (a row that stacks, a grid that drops
// a column): its height follows its width, and it places them anew at every width and whenever
// one of them asks for another size.
class ArrangedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ArrangedWidget(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }

protected:
    // Places the children at the widget's width.
    virtual void arrange() = 0;

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

}  // namespace vorna
