#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QVBoxLayout;

namespace vorna {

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
    bool isOpen() const { return m_open; }

private:
    QVBoxLayout *m_rows;
    bool m_open;
    QVariantAnimation m_fold;
};

}  // namespace vorna
