#pragma once

#include "kit_widget.h"

#include <functional>

namespace vorna {

class VornaStateCard;

// The standard view of an empty list: an "empty" state card, 16 px from the sides,
// centred vertically in a scroll view.
class EmptyData final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        QString subtitle{};    // empty: no body
        QString buttonText{};  // empty: no button
        std::function<void()> onButtonTap{};
    };

    explicit EmptyData(Args args, bool reducedMotion = false, QWidget *parent = nullptr);

    VornaStateCard *card() const { return m_card; }

private:
    VornaStateCard *m_card = nullptr;
};

}  // namespace vorna
