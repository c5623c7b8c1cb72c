#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class KitPressable;

// The shell's bottom bar: a row of equal-width items, one per tab, with a top border and a
// soft upward shadow. The selected item shows a pill behind its icon and a dot under its
// label; labels stay on one line, shrunk to fit, their text scale capped at 1.3.
class VornaBottomNavBar final : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        VornaIcon icon;
        QString label;
        // The tab index the item selects.
        int index = 0;
        // A count shown over the icon; empty: none.
        QString badge{};
    };

    explicit VornaBottomNavBar(std::function<void(int index)> onSelect, QWidget *parent = nullptr);

    void setItems(std::vector<Item> items, int selected);
    void setSelected(int index);
    int selected() const { return m_selected; }
    // The item of tab index; null when the bar has none.
    KitPressable *item(int index) const;
    // The badge over the icon of tab index; empty hides it.
    void setBadge(int index, const QString &badge);
    QString badge(int index) const;

    // The item of tab index 1 on narrow windows (the counter sidebar's row on wide ones):
    // what the dealer's and the agent's coach tours point at.
    static QPointer<QWidget> &navTab1Key();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void claimNavTab1Key();

    std::function<void(int)> m_onSelect;
    std::vector<KitPressable *> m_items;
    std::vector<int> m_indexes;
    int m_selected = -1;
};

}  // namespace vorna
