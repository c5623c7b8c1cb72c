#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

// A full-width tappable row of the agent home: an icon, a title and a chevron; strong rows
// are drawn in the primary colour with the accent ink, the others on the accent tint.
class AgentHomeTile final : public KitPressable
{
    Q_OBJECT

public:
    AgentHomeTile(VornaIcon icon, QString title, bool strong, std::function<void()> onTap,
                  QWidget *parent = nullptr);

    void setIcon(VornaIcon icon);
    void setTitle(const QString &title);
    const QString &title() const { return m_title; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle titleStyle() const;
    QColor fill() const;
    QColor ink() const;

    VornaIcon m_icon;
    QString m_title;
    bool m_strong;
};

}  // namespace vorna
