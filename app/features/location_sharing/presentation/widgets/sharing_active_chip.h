#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class KitText;

// A tinted bordered strip with the location icon and a text, read out again whenever the
// text changes.
class SharingActiveChip final : public KitWidget
{
    Q_OBJECT

public:
    explicit SharingActiveChip(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_text;
};

}  // namespace vorna
