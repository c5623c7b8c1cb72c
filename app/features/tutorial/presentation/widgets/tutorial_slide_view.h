#pragma once

#include "features/tutorial/presentation/tutorial_slide.h"

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class KitText;

// One tutorial slide, centred: its icon in a tinted circle, then the title and the body.
// Spacing follows the window's size.
class TutorialSlideView final : public KitWidget
{
    Q_OBJECT

public:
    explicit TutorialSlideView(QWidget *parent = nullptr);

    void setSlide(const TutorialSlide &slide);
    const TutorialSlide &slide() const { return m_slide; }
    KitText *title() const { return m_title; }
    KitText *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    void place();

    TutorialSlide m_slide;
    QRect m_circle;
    KitText *m_title;
    KitText *m_body;
};

}  // namespace vorna
