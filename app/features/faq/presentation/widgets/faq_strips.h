#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <QScrollArea>

#include <functional>
#include <vector>

class QHBoxLayout;

namespace vorna {

// A horizontally scrolling row whose height is a share of the window's height, at least
// minimum: the category chips (5 %, 48) and the tutorials (14 %, 112). Each child may be
// given a share of the window's width.
class FaqStrip final : public QScrollArea
{
    Q_OBJECT

public:
    FaqStrip(qreal heightShare, int minimumHeight, QWidget *parent = nullptr);

    // childWidthShare: 0 for the child's own width.
    void add(QWidget *child, qreal childWidthShare = 0);
    const std::vector<QWidget *> &items() const { return m_items; }
    // Sizes the row again (its children's text changed size).
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qreal m_heightShare;
    int m_minimumHeight;
    QHBoxLayout *m_row;
    std::vector<QWidget *> m_items;
    std::vector<qreal> m_widthShares;
    QPointer<QWidget> m_window;
};

// A tutorial: a play icon over its text (two lines at most); a tap opens its video when it
// has one, else does nothing.
class FaqTutorialCard final : public KitPressable
{
    Q_OBJECT

public:
    FaqTutorialCard(QString text, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;
};

}  // namespace vorna
