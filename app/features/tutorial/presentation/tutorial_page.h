#pragma once

#include "core/user_type/user_type.h"

#include <QWidget>

#include <array>
#include <optional>

namespace vorna {

class IconLabelButton;
class PageDots;
class TutorialSlideView;
class VornaAppBar;
class VornaPageView;
class VornaTextButton;

// How the platform works for a role, in three slides the user swipes or steps through.
// Skip (on every slide but the last) and the last slide's button close the page; it
// changes and stores nothing.
class TutorialPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSlideMs = 250;

    TutorialPage(std::optional<UserType> role, QWidget *parent);

    const std::optional<UserType> &role() const { return m_role; }
    int currentIndex() const { return m_index; }
    VornaAppBar *appBar() const { return m_appBar; }
    VornaTextButton *skipButton() const { return m_skip; }
    IconLabelButton *nextButton() const { return m_next; }
    VornaPageView *pageView() const { return m_view; }
    TutorialSlideView *slideView(int index) const { return m_slides.at(index); }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void next();
    void close();
    void readTexts();
    void showIndex();

    std::optional<UserType> m_role;
    int m_index = 0;
    VornaAppBar *m_appBar;
    VornaTextButton *m_skip;
    VornaPageView *m_view;
    std::array<TutorialSlideView *, 3> m_slides{};
    PageDots *m_dots;
    IconLabelButton *m_next;
    QWidget *m_bottom;
};

}  // namespace vorna
