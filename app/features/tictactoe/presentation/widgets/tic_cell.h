#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One cell of the Fire and Cylinder board: a rounded tile with a thin border showing the
// flame for "X", the brand mark for "O", nothing while empty.
class TicCell final : public KitPressable
{
    Q_OBJECT

public:
    TicCell(int index, std::function<void(int index)> onTap, QWidget *parent = nullptr);

    void setMark(const QString &mark);
    const QString &mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    QString m_mark;
};

// A cell of the hidden game: the letter "X" in blue on light blue, "O" in red on light red.
class GameCell final : public KitPressable
{
    Q_OBJECT

public:
    GameCell(int index, std::function<void(int index)> onTap, QWidget *parent = nullptr);

    void setMark(const QString &mark);
    const QString &mark() const { return m_mark; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    QString m_mark;
};

}  // namespace vorna
