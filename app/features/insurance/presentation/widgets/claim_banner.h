#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

namespace vorna {

class KitText;

// A tinted note of the tracker: an icon, an optional title above an optional body, in the
// colours of its tone.
class ClaimBanner final : public KitWidget
{
    Q_OBJECT

public:
    enum class Tone { accent, danger, success };

    struct Args
    {
        Tone tone = Tone::accent;
        VornaIcon icon{};
        TextKey title{};  // none: the body alone
        QString body{};   // empty: the title alone
        TextKey bodyKey{};
    };

    explicit ClaimBanner(Args args, QWidget *parent = nullptr);

    Tone tone() const { return m_tone; }
    const VornaIcon &icon() const { return m_icon; }
    // Null when the banner has none.
    KitText *titleText() const { return m_title; }
    KitText *bodyText() const { return m_body; }

    QColor fillColor() const;
    QColor inkColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
    VornaIcon m_icon;
    KitText *m_title = nullptr;
    KitText *m_body = nullptr;
};

}  // namespace vorna
