#pragma once

#include "features/onboard/domain/onboarding_slide_text.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class KitText;
class VornaFigure;

// One onboarding slide over the brand colour: its picture filling the slide (the delivery
// figure in the pose of the slide's topic), a dark gradient towards the bottom and, at the
// bottom left, the title in the accent colour over the body, scrolling when the window is
// short. The page's dots and button stand over the bottom inset.
class OnboardingSlide final : public QWidget
{
    Q_OBJECT

public:
    explicit OnboardingSlide(int index, QWidget *parent = nullptr);

    void setTexts(const OnboardingSlideText &texts);
    void setPageScale(qreal scale);
    void setBottomInset(int inset);

    KitText *title() const { return m_title; }
    KitText *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyles();
    void place();

    int m_index;
    qreal m_scale = 1;
    int m_bottomInset = 0;
    VornaFigure *m_figure;
    QScrollArea *m_scroll;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    KitText *m_title;
    KitText *m_body;
};

}  // namespace vorna
