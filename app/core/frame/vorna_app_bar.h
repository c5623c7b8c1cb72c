#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class AppBarButton;
class KitText;

// The flat page header: the palette's primary colour with the title (20 px bold) and the
// icons in the readable accent colour, and a back button while the page's navigator can go
// back and the page does not block the back. Its height grows with the text scale.
class VornaAppBar final : public KitWidget
{
    Q_OBJECT

public:
    explicit VornaAppBar(QString title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Visible while the page's navigator can go back.
    AppBarButton *backButton() const { return m_back; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeChildren();

    AppBarButton *m_back;
    KitText *m_title;
};

}  // namespace vorna
