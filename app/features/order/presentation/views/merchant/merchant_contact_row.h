#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QWidget>

#include <functional>

namespace vorna {

class KitGlyph;
class KitText;
class VornaInkWell;

// One contact row of the dealer card: the icon in a 34 px square on the light primary
// tint, the label over the value, and a chevron when the row opens something. A row that
// opens something shows its value on at most two lines.
class MerchantContactRow final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString label{};
        QString value{};
        bool tabularFigures = false;
        std::function<void()> onTap{};
        // A 1 px rule in the divider colour along the top: the row has a neighbour above.
        bool dividerAbove = false;
    };

    explicit MerchantContactRow(Args args, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    bool hasChevron() const { return m_chevron != nullptr; }
    bool hasDividerAbove() const { return m_dividerAbove; }
    // Null for a row that opens nothing.
    VornaInkWell *inkWell() const { return m_ink; }
    void setLabel(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_square = nullptr;
    KitText *m_label = nullptr;
    KitText *m_value = nullptr;
    KitGlyph *m_chevron = nullptr;
    VornaInkWell *m_ink = nullptr;
    bool m_dividerAbove = false;
};

}  // namespace vorna
