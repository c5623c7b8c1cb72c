#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;

// One entry of a list that the administrator puts in order.
struct MoreOrderItem final
{
    QString id;
    QString title;
    QString subtitle;
    std::optional<VornaIcon> icon{};
    // A secondary line after an eye, such as who sees a tile.
    QString seenBy{};
    // A chevron: a tap opens the entry.
    bool opens = false;
};

// A card of the list: icon, title, lines below, drag handle and chevron.
class MoreOrderRow final : public KitPressable
{
    Q_OBJECT

public:
    MoreOrderRow(const MoreOrderItem &item, std::function<void()> onTap, QWidget *parent);

    const QString &id() const { return m_id; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
};

// Entries in the order the administrator gives them: a row dragged with the mouse, or moved
// with Ctrl+Up and Ctrl+Down while it has focus, reports its old place and its new one; a tap
// (click, Space, Enter) on an entry that opens reports it.
class MoreOrderList final : public QWidget
{
    Q_OBJECT

public:
    MoreOrderList(std::function<void(int from, int to)> onMove, std::function<void(int)> onOpen,
                  QWidget *parent = nullptr);

    void setItems(const std::vector<MoreOrderItem> &items);
    int count() const { return int(m_rows.size()); }
    MoreOrderRow *row(int index) const { return m_rows.at(index); }
    // Gives focus to the row at index (after a move, the row that moved).
    void focusRow(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(const QObject *row) const;
    int dropIndexAt(int y) const;
    void move(int from, int to);

    std::function<void(int, int)> m_onMove;
    std::function<void(int)> m_onOpen;
    QVBoxLayout *m_column;
    std::vector<MoreOrderRow *> m_rows;
    QWidget *m_indicator;
    int m_pressed = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
    int m_dropAt = -1;
};

}  // namespace vorna
