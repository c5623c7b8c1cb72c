#pragma once

#include "core/widget/kit/kit_widget.h"
#include "l10n/text_key.h"

#include <vector>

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
    // The title by its key, read where the bar stands and on every language change.
    explicit VornaAppBar(TextKey title, QWidget *parent = nullptr);

    // A title not read by key (a name, an order number); it replaces the key.
    void setTitle(const QString &title);
    QString title() const;
    // Visible while the page's navigator can go back.
    AppBarButton *backButton() const { return m_back; }
    // A control at the bar's end (after those added before); the bar takes it as a child
    // and places it while it is visible.
    void addAction(QWidget *action);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeChildren();
    void showTitle(const QString &title);

    AppBarButton *m_back;
    KitText *m_title;
    std::vector<QWidget *> m_actions;
    TextKey m_titleKey;
};

}  // namespace vorna
