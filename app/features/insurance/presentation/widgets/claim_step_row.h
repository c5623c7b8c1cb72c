#pragma once

#include "features/insurance/api/claim_tracker_model.h"

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class KitText;

// One stage of the tracker: a dot in the stage's colour with a line down to the next row
// (none on the last), the stage's name and, below it, "Not applicable" or "Waiting". On the
// accessibility tree one node whose name ends with "done", "stopped" or "not yet".
class ClaimStepRow final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kDot = 13;
    static constexpr int kConnector = 2;

    ClaimStepRow(const ClaimStepModel &step, bool isLast, QWidget *parent = nullptr);

    const ClaimStepModel &step() const { return m_step; }
    bool isLast() const { return m_last; }
    QColor dotColor() const;
    // The spoken state: empty when not applicable or current.
    QString stateLabel() const;
    KitText *titleText() const { return m_title; }
    // Null when the stage has no second line.
    KitText *noteText() const { return m_note; }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

    ClaimStepModel m_step;
    bool m_last;
    KitText *m_title;
    KitText *m_note = nullptr;
};

}  // namespace vorna
