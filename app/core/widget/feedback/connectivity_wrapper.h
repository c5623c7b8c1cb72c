#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace vorna {

class OfflineSnack;

// A page body that knows whether the device is online: it asks the installed connectivity
// check when it is first shown and then every few seconds while shown, slides the offline
// banner up from the bottom while offline, and tells the page of every change (not of the
// first answer). As a page wrapper it shows a loader until the first answer and runs an
// action each time the connection comes back.
class ConnectivityWrapper final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCheckPeriod{3'000};
    static constexpr int kSlideMs = 250;

    struct PageOptions
    {
        // The loader stands in for child until the first answer.
        bool loaderUntilAnswered = true;
        // Called each time the device is online again after being offline.
        std::function<void()> onReconnect{};
    };

    // onChange: called with the new flag when it changes after the first answer.
    ConnectivityWrapper(QWidget *child, std::function<void(bool online)> onChange,
                        QWidget *parent = nullptr);
    ConnectivityWrapper(PageOptions options, QWidget *child, QWidget *parent = nullptr);
    ~ConnectivityWrapper() override;

    // Until the first answer the device counts as online.
    bool isOnline() const { return m_online; }
    OfflineSnack *banner() const { return m_banner; }
    QWidget *child() const { return m_child; }
    // Shown until the first answer when the options ask for it; null otherwise.
    QWidget *loader() const { return m_loader; }
    bool hasAnswered() const { return m_answered; }

signals:
    // The first answer, and every change after it.
    void answered(bool online);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleCheck(std::chrono::milliseconds delay);
    QCoro::Task<void> check();
    void setOnline(bool online);
    void placeBanner();

    QWidget *m_child;
    QWidget *m_loader = nullptr;
    OfflineSnack *m_banner;
    std::function<void(bool)> m_onChange;
    bool m_online = true;
    bool m_answered = false;
    Clock::TimerId m_timer = 0;
    QVariantAnimation m_slide;
};

}  // namespace vorna
