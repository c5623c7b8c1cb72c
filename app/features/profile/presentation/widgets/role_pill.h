#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The role on the identity card: one line in a rounded, lightly filled pill, sized to its
// text at the text scale in force.
class RolePill final : public KitWidget
{
    Q_OBJECT

public:
    explicit RolePill(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle style() const;
    QColor veil() const;

    QString m_text;
};

}  // namespace vorna
