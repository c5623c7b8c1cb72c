#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/kit_widget.h"

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// The banner of a refused sign-in step: a lock icon, a title and a message on a tint of
// the accent colour, and a pill button (call support) below them.
class DeniedBanner final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        QString message{};
        ColorRole accent = ColorRole::danger;
        QString actionLabel{};
        std::function<void()> onAction{};
    };

    explicit DeniedBanner(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    QString title() const;
    QString message() const;
    CusButton *actionButton() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accentColor() const;

    Args m_args;
    KitText *m_title;
    KitText *m_message;
    CusButton *m_action;
};

}  // namespace vorna
