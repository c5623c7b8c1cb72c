#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace vorna {

struct VornaTheme;

// The block every card of the dealer's home stands on: the card surface (or a fill of its
// own) with rounded corners and an outline (the border colour unless given).
class HomeCardSurface final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        qreal radius = 8;
        std::function<QColor(const VornaTheme &)> fill{};
        std::function<QColor(const VornaTheme &)> outline{};
        qreal outlineWidth = 1;
    };
    explicit HomeCardSurface(Args args, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

// The inner space of a card: 3% of the window's width, between 12 and 24.
int homeCardPadding(const QWidget *context);
// The inset of the home's list: 4% of the window's width, between 12 and 40.
int homeListInset(const QWidget *context);

}  // namespace vorna
