#pragma once

#include <QScrollArea>

namespace vorna {

// What it holds at its own width, scrolled sideways where it is narrower; as high as what it
// holds and, only while it scrolls, its scroll bar, which so never covers it.
class SidewaysScroll final : public QScrollArea
{
    Q_OBJECT

public:
    explicit SidewaysScroll(QWidget *content, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace vorna
