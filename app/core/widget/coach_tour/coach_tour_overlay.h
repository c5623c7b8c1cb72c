#pragma once

#include "coach_tour_step.h"

#include "core/utils/clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollBar;

namespace vorna {

class CoachTourCard;

// A coach tour on screen, over the whole window: a barrier that takes every click and key
// (Tab moves between the card's two controls), the ring around the current step's target
// and the card beside it. A target not yet built is looked for by scrolling the list of the
// tour's first built target 80 % of a page at a time; a target that cannot be found for
// twenty waits of 100 ms (Clock), or that is taken away, is skipped.
class CoachTourOverlay final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxAttempts = 20;
    static constexpr int kRetryMs = 100;

    struct Args
    {
        std::vector<CoachTourStep> steps{};
        QString nextLabel{};
        QString doneLabel{};
        QString closeLabel{};
        std::function<void()> onFinish{};
    };

    // Lies over window and measures the first step once the event loop runs.
    CoachTourOverlay(Args args, QWidget *window);
    ~CoachTourOverlay() override;

    // Hides the tour when a page is pushed over context's page (in any enclosing
    // navigator) or a sheet opens over the window.
    void watchCovering(QWidget *context, std::function<void()> onCovered);

    int index() const { return m_index; }
    const std::optional<QRectF> &targetRect() const { return m_targetRect; }
    // Shown only while a target is ringed.
    CoachTourCard *card() const { return m_card; }
    QRectF ringRect() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void next();
    void measure();
    void retryLater();
    bool scrollTowardUnbuiltTarget();
    void place();
    void remeasureTarget();
    void cancelRetry();

    Args m_args;
    CoachTourCard *m_card;
    int m_index = 0;
    int m_attempts = 0;
    bool m_wrappedToTop = false;
    std::optional<QRectF> m_targetRect;
    QPointer<QWidget> m_target;
    QPointer<QScrollBar> m_scrollBar;
    QMetaObject::Connection m_targetGone;
    Clock::TimerId m_retry = 0;
    std::function<void()> m_onCovered;
};

}  // namespace vorna
