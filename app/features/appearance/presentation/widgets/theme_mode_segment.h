#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

namespace vorna {

// One option of the theme-mode control: filled with the palette's primary colour and
// labelled in its readable accent while selected, transparent with a secondary-text label
// otherwise.
class ThemeModeSegment final : public KitPressable
{
    Q_OBJECT

public:
    // The label by its key, read where the segment stands and on every language change.
    ThemeModeSegment(TextKey label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    std::optional<bool> accessibleChecked() const override { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextStyle labelStyle() const;

    TextKey m_key;
    QString m_label;
    bool m_selected = false;
};

}  // namespace vorna
