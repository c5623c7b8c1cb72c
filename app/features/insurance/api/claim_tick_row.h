#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

namespace vorna {

class KitText;

// A row the customer ticks: a marker (a check box, or the checklist's round marker that holds a
// green check) before its text. A tap, Space or Enter reports the opposite flag; the screen owns
// the flag and sets it back. A check box on the accessibility tree, named by its text.
class ClaimTickRow final : public KitPressable
{
    Q_OBJECT

public:
    enum class Marker { box, round };

    ClaimTickRow(TextKey text, bool ticked, Marker marker, std::function<void(bool)> onChanged,
                 QWidget *parent = nullptr);

    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    KitText *textWidget() const { return m_text; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return m_ticked; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    QRectF markerRect() const;

    TextKey m_key;
    KitText *m_text;
    Marker m_marker;
    bool m_ticked;
};

}  // namespace vorna
