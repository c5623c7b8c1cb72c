#pragma once

#include <QWidget>

class QTabBar;

namespace vorna {

// True when the text scaling at context maps a size of 1 to more than 1.1: pages with tabs
// then make their tab bar scrollable and start-aligned.
bool cappedTabsScroll(const QWidget *context);

// A tab bar whose labels follow the text scaling up to 1.3 times, never beyond, and that
// scrolls while cappedTabsScroll holds; it reports the tab bar's own preferred size to the
// page header.
class CappedTabBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal maxTextScale = 1.3;

    explicit CappedTabBar(QTabBar *tabBar, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabBar; }
    // The text scaling the tab labels are drawn at.
    qreal textScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    bool tabsOverflow() const;

    QTabBar *m_tabBar;
};

}  // namespace vorna
