#pragma once

#include "features/role/domain/vorna_role.h"

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

class KitText;

// One choice of the role page on the brand background: a card with the role's icon, its
// title over its description and, at the end, a check while selected or a lock while
// locked. Selected, the card is filled with the light foreground colour; locked, it is
// drawn at 55 % opacity. An extra row (the partner pill) may stand under its content.
class RoleOption final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaRole role = VornaRole::customer;
        VornaIcon icon{};
        QString title{};
        QString description{};
    };

    RoleOption(Args args, std::function<void()> onTap, QWidget *parent = nullptr);

    VornaRole role() const { return m_args.role; }
    const Args &args() const { return m_args; }
    void setTexts(const QString &title, const QString &description);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    void setPageScale(qreal scale);
    // Stacked (side by side on a wide window): the icon and the mark above the texts.
    void setStacked(bool stacked);
    // Puts row under the card's content (the card takes ownership).
    void setExtraRow(QWidget *row);
    QWidget *extraRow() const { return m_extra; }

    KitText *titleText() const { return m_title; }
    KitText *descriptionText() const { return m_description; }

    std::optional<bool> accessibleChecked() const override { return m_selected; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The colour of the card's texts and icons in its current look.
    QColor inkColor() const;
    // Locked and drawn faded: every look but high contrast.
    bool dimmed() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    void applyLook();
    void placeChildren();
    // The width the texts have when the card is width wide.
    int textWidth(int width) const;
    int rowHeight(int width) const;
    // Where the texts start below the top padding.
    int textTop() const;

    Args m_args;
    bool m_selected = false;
    bool m_locked = false;
    qreal m_scale = 1;
    bool m_stacked = false;
    KitText *m_title;
    KitText *m_description;
    QWidget *m_extra = nullptr;
};

}  // namespace vorna
