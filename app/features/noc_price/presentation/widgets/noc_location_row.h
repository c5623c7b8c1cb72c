#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

#include <QString>

namespace vorna {

// A tappable row of the fuel-price screens: a leading icon, its text, and a trailing
// chevron or check mark.
class NocLocationRow final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon leading{};
        // Read where the row stands and on every language change.
        TextKey title{};
        TextKey subtitle{};
        bool selected = false;
        bool chevron = false;
        bool onCard = false;
    };
    NocLocationRow(Args args, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    bool selected() const { return m_args.selected; }
    void setTexts(TextKey title, TextKey subtitle = {});
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    QRectF textBox(int width) const;
    int textHeight(int width, const QString &text, bool title) const;

    Args m_args;
    QString m_title;
    QString m_subtitle;
};

}  // namespace vorna
