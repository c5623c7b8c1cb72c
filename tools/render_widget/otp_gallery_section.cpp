/*
 * Builds the gallery's picture of the OTP timer button: one row still counting and one row at the
 * end of its countdown. Both rows come from the same looks() call, and what sets them apart is the
 * clock in force while each is made. Timers started during the second call land in DrainClock's
 * queue, which drain() then plays without waiting.
 */
#include "otp_gallery_section.h"

#include "core/frame/flow_row.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/otp_timer_button.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include <QVBoxLayout>

#include <deque>

namespace vorna::render {

namespace {

// Holds the timers started under it and runs them on demand, so that a countdown made
// under it can be run to its end for a still picture.
class DrainClock final : public Clock
{
public:
    DrainClock()
        : m_previous(&Clock::current())
    {
        Clock::setCurrent(this);
    }
    ~DrainClock() override { Clock::setCurrent(m_previous == this ? nullptr : m_previous); }

    QDateTime now() const override { return m_previous->now(); }
    qint64 monotonicMs() const override { return m_previous->monotonicMs(); }
    TimerId startTimer(std::chrono::milliseconds, std::function<void()> callback) override
    {
        // The delay is dropped, so callbacks run in the order they were started, not by due time.
        // The id is raised before use, so the first timer gets 1.
        m_due.emplace_back(++m_lastId, std::move(callback));
        return m_lastId;
    }
    void cancelTimer(TimerId id) override
    {
        std::erase_if(m_due, [id](const auto &timer) { return timer.first == id; });
    }

    void drain()
    {
        while (!m_due.empty()) {
            // The entry leaves the queue before its callback runs, because the callback may start
            // or cancel timers and so change m_due. A timer it starts joins the end and is run by
            // this same loop, which therefore returns only once nothing starts another.
            auto callback = std::move(m_due.front().second);
            m_due.pop_front();
            callback();
        }
    }

private:
    Clock *m_previous;
    TimerId m_lastId = 0;
    std::deque<std::pair<TimerId, std::function<void()>>> m_due;
};

FlowRow *looks(const QString &text, int duration)
{
    auto *row = new FlowRow(12);
    for (const ButtonType type :
         {ButtonType::elevatedButton, ButtonType::textButton, ButtonType::outlinedButton})
        row->add(new OtpTimerButton(
            {.onPressed = [] {}, .text = text, .duration = duration, .buttonType = type}));
    return row;
}

}  // namespace

QString otpSectionCaption(const QString &language)
{
    return language == QLatin1String("ne") ? QStringLiteral("ओटीपी बटन")
                                           : QStringLiteral("OTP button");
}

QWidget *otpTimerSection(const QString &language)
{
    const QString resend = lookupAppLocalizations(QLocale(language))->resend();
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(looks(resend, 60));
    // Must stay below the first row, whose timers belong to the previous clock. Its destructor
    // puts that clock back on return.
    DrainClock clock;
    layout->addWidget(looks(resend, 60));
    clock.drain();
    return box;
}

}  // namespace vorna::render
