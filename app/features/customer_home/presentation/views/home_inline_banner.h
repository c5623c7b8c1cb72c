#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <functional>

namespace vorna {

class KitText;

// A home banner at least 48 px high with corner radius 10: an icon, an optional bold title
// and the text, in a foreground colour on a background; tappable when given an action.
class HomeInlineBanner final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString title{};
        QString text{};
        ColorRole foreground = ColorRole::textPrimary;
        std::function<QColor(const VornaTheme &)> background{};
        std::function<void()> onTap{};
    };

    explicit HomeInlineBanner(Args args, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &text);
    QString titleText() const;
    QString bodyText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    KitText *m_title;
    KitText *m_text;
};

}  // namespace vorna
