#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QStringList>

namespace vorna {

// The place the area alert is for: plain text on at most two lines, the second cut with an
// ellipsis when the text needs more.
class RequestAreaPlace final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int maxLines = 2;

    explicit RequestAreaPlace(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // The lines as drawn at width.
    QStringList lines(int width) const;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;

private:
    QFont font() const;
    qreal lineStep() const;

    QString m_text;
};

}  // namespace vorna
