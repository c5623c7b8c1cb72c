#pragma once

#include "features/day_end/data/models/day_end_agent_row_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// One agent: name (or phone), trips and collected cash; "Record settlement" while cash is
// held, tappable only while online and while no hand-over of the row is being posted; a
// check with "Settled" once nothing is held.
class DayEndAgentRow final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        DayEndAgentRowModel row{};
        bool online = true;
        bool posting = false;
        std::function<void()> onRecord{};
    };

    explicit DayEndAgentRow(Args args, QWidget *parent = nullptr);

    const DayEndAgentRowModel &row() const { return m_args.row; }
    // Null when nothing is held.
    CusButton *recordButton() const { return m_record; }
    // Null while cash is held.
    KitText *settledMark() const { return m_settled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    CusButton *m_record = nullptr;
    KitText *m_settled = nullptr;
};

}  // namespace vorna
