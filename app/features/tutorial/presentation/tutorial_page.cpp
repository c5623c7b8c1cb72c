/*
 * Runs a three-slide tutorial with a skip action above and dots and a button below. The page view
 * is the source of the position: its pageChanged signal sets m_index and calls showIndex, so
 * swiping and pressing the button update the controls by the same path. Texts are read at
 * construction and again on a language change, while the bottom margins follow each resize.
 */
#include "tutorial_page.h"

#include "features/tutorial/presentation/widgets/tutorial_slide_view.h"

#include "core/frame/icon_label_button.h"
#include "core/frame/page_dots.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_page_view.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Shares of the window's width and height.
constexpr qreal kTutorialPageSideShare = 0.06;
constexpr qreal kTutorialPageGapShare = 0.025;

}  // namespace

TutorialPage::TutorialPage(std::optional<UserType> role, QWidget *parent)
    : QWidget(parent)
    , m_role(role)
    , m_appBar(new VornaAppBar(QString()))
    , m_skip(new VornaTextButton(QString(), [this] { close(); }))
    , m_view(new VornaPageView)
    , m_dots(new PageDots(
          {.count = 3, .active = ColorRole::primaryOnSurface, .inactive = ColorRole::borderStrong}))
    , m_next(new IconLabelButton({.color = ColorRole::primary, .radius = 14}, [this] { next(); }))
    , m_bottom(new QWidget)
{
    m_skip->setColors(ColorRole::accent, ColorRole::primary);
    m_appBar->addAction(m_skip);
    // The slides are created empty here and get their contents from readTexts at the end of the
    // constructor.
    for (int index = 0; index < 3; ++index) {
        m_slides[index] = new TutorialSlideView;
        m_view->addPage(m_slides[index]);
    }
    m_view->setSwipeEnabled(true);
    connect(m_view, &VornaPageView::pageChanged, this, [this](int index) {
        m_index = index;
        showIndex();
    });

    auto *bottom = new QVBoxLayout(m_bottom);
    bottom->addWidget(m_dots, 0, Qt::AlignHCenter);
    bottom->addWidget(m_next);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_view, 1);
    column->addWidget(m_bottom);
    auto *scaffold = new VornaScaffold({.appBar = m_appBar, .body = body});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    setTabOrder(m_skip, m_next);
    // Comes last because it writes to the app bar, the slides, the dots and both buttons.
    readTexts();
}

void TutorialPage::next()
{
    // Indexes run from 0 to 2, so a press on slide 1 moves to 2 and a press on slide 2 closes the
    // page.
    if (m_index >= 2) {
        close();
        return;
    }
    // m_index is left alone here; it changes when the view reports the new page.
    m_view->animateToPage(m_index + 1, kSlideMs, QEasingCurve::OutCubic);
}

void TutorialPage::close()
{
    // Without a navigator around the page, closing does nothing.
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop();
}

void TutorialPage::readTexts()
{
    m_appBar->setTitle(l10n::tutorialTitle(this));
    m_skip->setLabel(l10n::skip(this));
    // The loop below reads indexes 0 to 2, so tutorialSlidesFor must return at least three slides
    // for every role.
    const std::vector<TutorialSlide> slides = tutorialSlidesFor(this, m_role);
    for (int index = 0; index < 3; ++index)
        m_slides[index]->setSlide(slides[index]);
    // The button's label is translated too, and is set in showIndex; the current slide stays as it
    // was.
    showIndex();
}

void TutorialPage::showIndex()
{
    const bool last = m_index == 2;
    m_skip->setVisible(!last);
    m_dots->setCurrent(m_index);
    // Starts from the button's present arguments so that its colour and radius survive the new
    // label.
    IconLabelButton::Args args = m_next->args();
    args.label = last ? l10n::tutorialDone(this) : l10n::onboardingNext(this);
    m_next->setArgs(args);
}

void TutorialPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void TutorialPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shares are of the whole window, not of this page: a window of 1000 by 800 gives sides of
    // 60, a gap of 20 and a bottom margin of 40.
    const QSize window = this->window()->size();
    const int side = qRound(window.width() * kTutorialPageSideShare);
    const int gap = qRound(window.height() * kTutorialPageGapShare);
    m_bottom->layout()->setContentsMargins(side, gap, side, gap * 2);
    m_bottom->layout()->setSpacing(gap);
}

}  // namespace vorna
