#pragma once

#include "core/widget/kit/kit_widget.h"
#include "l10n/text_key.h"

namespace vorna {

// A compact status chip of the claim pages: its text in a tone, on the tone's light wash.
class ClaimChip final : public KitWidget
{
    Q_OBJECT

public:
    enum class Tone { success, danger, accent, muted };

    ClaimChip(TextKey text, Tone tone, QWidget *parent = nullptr);

    QString text() const;
    Tone tone() const { return m_tone; }
    QColor fillColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void readTextKeys() override;
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle textStyle() const;

    TextKey m_text;
    Tone m_tone;
};

}  // namespace vorna
