#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// A bordered card with an icon beside a title, a body and a filled button. At a text scale
// of 1.5 or more the body is left out.
class SharingActionCard final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString title{};
        QString body{};
        QString buttonLabel{};
        std::function<void()> onPressed{};
    };

    explicit SharingActionCard(Args args, QWidget *parent = nullptr);

    KitText *titleText() const { return m_title; }
    KitText *bodyText() const { return m_body; }
    CusButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;

private:
    KitText *m_title;
    KitText *m_body;
    CusButton *m_button;
};

}  // namespace vorna
