#pragma once

#include "core/notifications/notification_kind.h"
#include "core/widget/kit/kit_widget.h"

#include <optional>
#include <vector>

namespace vorna {

// One audience's notification types as one card, painted: per type its icon, its name, what
// a tap opens and the type as sent, divided by lines. Every row of the card is measured once
// per width, text scale and language.
class NotificationTypeGroup final : public KitWidget
{
    Q_OBJECT

public:
    explicit NotificationTypeGroup(std::vector<NotificationKind> kinds, QWidget *parent = nullptr);

    const std::vector<NotificationKind> &kinds() const { return m_kinds; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;
    void readTextKeys() override;

private:
    struct Row
    {
        QString name{};
        QString opens{};
        QRect nameBox{};
        QRect opensBox{};
        QRect wireBox{};
        int height = 0;
    };
    void measure(int width) const;

    std::vector<NotificationKind> m_kinds;
    mutable std::vector<Row> m_rows;
    mutable int m_measuredWidth = -1;
    mutable int m_height = 0;
};

}  // namespace vorna
