#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace vorna {

// The first route ("/"): the brand while the launch decides where the user goes. It fetches
// the public configuration and reads the stored session at once (and, with a session,
// prefetches the legal documents), stays at least 600 ms, runs the platform gate and then
// opens the first-run language page (no session) or, through the legal gate, the shell.
class SplashPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kMinimumDisplay{600};
    static constexpr std::chrono::milliseconds kTaglinePeriod{3'000};
    static constexpr int kTaglineFadeMs = 400;

    explicit SplashPage(QWidget *parent = nullptr);
    ~SplashPage() override;

    int taglineCounter() const { return m_counter; }
    // The tagline shown now: the counter's entry of the three.
    QString tagline() const;
    // s: the window's shortest side over 390, held between 1.0 and 1.6.
    static qreal sizeFactor(QSize window);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleTagline();
    void advanceTagline();
    QCoro::Task<void> startUp();
    // The analytics helper's collection switch and, unless signed in as someone else, the
    // user's id, stored role and language.
    void reportAnalyticsContext();
    void paintTagline(QPainter &painter, const QRectF &box, const QString &text, qreal opacity,
                      qreal scale) const;

    int m_counter = 0;
    Clock::TimerId m_taglineTimer = 0;
    QString m_previousTagline;
    QVariantAnimation m_fade;
};

}  // namespace vorna
