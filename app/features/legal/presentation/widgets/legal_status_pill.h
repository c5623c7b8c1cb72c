#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// Whether a legal document is accepted: "Accepted" in the success colour on its wash, or
// "Not yet accepted" in the accent's dark shade on the accent's light tint.
class LegalStatusPill final : public KitWidget
{
    Q_OBJECT

public:
    explicit LegalStatusPill(bool accepted, QWidget *parent = nullptr);

    QString text() const;
    bool accepted() const { return m_accepted; }
    QColor fillColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle textStyle() const;

    bool m_accepted;
};

}  // namespace vorna
