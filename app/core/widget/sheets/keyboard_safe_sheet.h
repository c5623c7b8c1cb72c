#pragma once

#include <QPointer>
#include <QWidget>

namespace vorna {

// The body of a sheet kept above the on-screen keyboard: padded at the bottom by the
// keyboard's height and, with capHeight, never taller than nine sixteenths of the height
// of the window the sheet is over (the body scrolls inside that).
class KeyboardSafeSheet final : public QWidget
{
    Q_OBJECT

public:
    KeyboardSafeSheet(QWidget *body, bool capHeight, QWidget *parent = nullptr);

    QWidget *body() const { return m_body; }
    bool capsHeight() const { return m_capHeight; }

    int keyboardInset() const { return m_keyboardInset; }
    void setKeyboardInset(int inset);
    // The height of the window the sheet is over.
    void setScreenHeight(int height);

    // The height the body wants at width, capped, plus the keyboard inset.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int bodyHeightForWidth(int width) const;

    QPointer<QWidget> m_body;
    bool m_capHeight = false;
    int m_keyboardInset = 0;
    int m_screenHeight = 0;
};

// The share of the window's height that a sheet's body may take when not scroll-controlled.
inline constexpr double kSheetHeightCap = 9.0 / 16.0;

}  // namespace vorna
