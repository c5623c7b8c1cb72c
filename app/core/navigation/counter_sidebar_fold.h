#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vorna {

class HeightFold;

// The rows of one sidebar group, one above the other; opening and closing the group
// changes their height over 220 ms, clipped (at once with reduced motion).
class CounterSidebarFold final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFoldMs = 220;

    explicit CounterSidebarFold(bool open, QWidget *parent = nullptr);

    void addRow(QWidget *row);
    void setOpen(bool open);

private:
    QVBoxLayout *m_rows;
    HeightFold *m_fold;
};

}  // namespace vorna
