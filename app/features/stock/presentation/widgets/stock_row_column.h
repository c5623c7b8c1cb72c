#pragma once

#include <QList>
#include <QWidget>

namespace vorna {

// A column of rows, each as high as it needs at the column's width, of which only those in
// the band shown are visible widgets: a long ledger paints and scrolls what is on screen.
class StockRowColumn final : public QWidget
{
    Q_OBJECT

public:
    explicit StockRowColumn(int spacing, QWidget *parent = nullptr);

    void add(QWidget *row);
    // Shows the rows that meet top..bottom (in this column's coordinates) and hides the rest.
    void showBand(int top, int bottom);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    // A row that asks for another size has the column measured anew.
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    int m_spacing;
    QList<QWidget *> m_rows;
    QList<int> m_tops;
    int m_arrangedWidth = -1;
    int m_bandTop = 0;
    int m_bandBottom = 0;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};

}  // namespace vorna
