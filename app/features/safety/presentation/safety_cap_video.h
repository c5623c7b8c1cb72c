#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <chrono>

class QMediaPlayer;
class QStackedLayout;
class QVideoWidget;

namespace vorna {

class KitPressable;

// The short video on opening and closing the cylinder's safety cap, kept in the cache for
// 30 days. While it is being prepared a flame shows; any failure, or no picture within
// kPictureLimit, shows the offer to watch it in the browser instead. It plays from the
// first tap and a tap pauses it.
class SafetyCapVideo final : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { loading, failed, ready };

    static constexpr std::chrono::seconds kPictureLimit{20};
    static constexpr int kCacheDays = 30;

    explicit SafetyCapVideo(QWidget *parent = nullptr);
    ~SafetyCapVideo() override;

    // The video on the static host (the setting VORNA_STATIC_HOST); empty without one.
    static QString address();

    Phase phase() const { return m_phase; }
    bool playing() const;
    KitPressable *surfaceButton() const { return m_surfaceButton; }
    QWidget *fallback() const { return m_fallback; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> prepare();
    void fail();
    void becomeReady();
    void togglePlay();

    Phase m_phase = Phase::loading;
    bool m_started = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_fallback = nullptr;
    QWidget *m_surface = nullptr;
    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_video = nullptr;
    KitPressable *m_surfaceButton = nullptr;
    Clock::TimerId m_limit = 0;
};

}  // namespace vorna
