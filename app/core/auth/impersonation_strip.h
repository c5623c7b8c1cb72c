#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

namespace vorna {

class KitPressable;

// The strip of the impersonation banner: on the theme's solid danger colour, the
// administrator icon, "Signed in as" and the user's label on one line (cut with an
// ellipsis), and the "Back to admin" button, all in white.
class ImpersonationStrip final : public KitWidget
{
    Q_OBJECT

public:
    ImpersonationStrip(std::function<void()> onBack, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setBackEnabled(bool enabled);
    QString text() const;
    KitPressable *backButton() const { return m_back; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void appearanceChanged() override;

private:
    void readTexts();
    void placeBack();
    QRectF textBox() const;

    QString m_label;
    KitPressable *m_back;
};

}  // namespace vorna
