#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <optional>

#include <functional>

namespace vorna {

class VornaStateCard;

// Whether widget lies in the content of a scroll area, where heights are unbounded.
bool hasUnboundedHeight(const QWidget *widget);

// The standard view of an empty list: an "empty" state card, 16 px from the sides,
// centred vertically in a scroll view.
class EmptyData final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};  // in place of the card's own
        QString title{};
        QString subtitle{};    // empty: no body
        QString buttonText{};  // empty: no button
        std::function<void()> onButtonTap{};
    };

    // Without reducedMotion the icon follows the provided media settings.
    explicit EmptyData(Args args, std::optional<bool> reducedMotion = std::nullopt,
                       QWidget *parent = nullptr);

    VornaStateCard *card() const { return m_card; }
    // Whether the view sits in the scrolling column of a scroll area, whose height grows
    // with its content.
    bool isInScrollingColumn() const { return m_scroll == nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void place();

    VornaStateCard *m_card = nullptr;
    QWidget *m_scroll = nullptr;
    QWidget *m_column = nullptr;
};

}  // namespace vorna
