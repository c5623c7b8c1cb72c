#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The label above a group of settings: the text in capitals, small and semi-bold in the
// secondary text colour, announced to screen readers as a heading.
class SectionLabel final : public KitWidget
{
    Q_OBJECT

public:
    explicit SectionLabel(QString text = {}, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);

    QAccessible::Role accessibleRole() const override { return QAccessible::Heading; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle style() const;
    QString shown() const;

    QString m_text;
};

}  // namespace vorna
