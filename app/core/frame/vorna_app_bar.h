#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class AppBarButton;
class KitText;

// The flat page header: the palette's primary colour with the title (20 px bold) and the
// icons in the readable accent colour, and a back button while the page's navigator can go
// back. Its height grows with the text scale.
class VornaAppBar final : public KitWidget
{
    Q_OBJECT

public:
    explicit VornaAppBar(QString title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Visible while the page's navigator can go back.
    AppBarButton *backButton() const { return m_back; }
    // A control at the end of the bar (the bar takes ownership); null removes it.
    void setAction(QWidget *action);
    QWidget *action() const { return m_action; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeChildren();

    AppBarButton *m_back;
    KitText *m_title;
    QWidget *m_action = nullptr;
};

}  // namespace vorna
