#pragma once

#include <QWidget>

namespace vorna {

class WindowLifecycle;

// Hides a page's content while the app is not in front: when the window loses the focus
// (inactive) or is minimised or hidden (paused), the page is blurred (Gaussian, sigma 8)
// under a light grey veil at 50 %; active and shown again, it is clear. A page shown again
// starts clear.
class AppLifecycleOverlay final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kBlurSigma = 8;

    explicit AppLifecycleOverlay(QWidget *page, QWidget *parent = nullptr);

    QWidget *page() const { return m_page; }
    bool isObscured() const { return m_obscured; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();
    void setObscured(bool obscured);

    QWidget *m_page;
    QWidget *m_veil;
    WindowLifecycle *m_lifecycle = nullptr;
    bool m_obscured = false;
};

}  // namespace vorna
