#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vorna {

// The application's version and build as the platform reports them; empty while unknown.
struct AppPackageInfo final
{
    QString version{};
    QString buildNumber{};

    // Read once per process, kept once known.
    static const AppPackageInfo &current();
};

// The version, build and running patch at the foot of the settings page and the counter
// sidebar, in 12-pixel muted text with tabular figures. Seven taps, each within 2 seconds
// of the one before (Clock), show "Developer options unlocked" and open "/DeveloperPage".
class AppVersionLabel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTapsToUnlock = 7;
    static constexpr int kTapWindowMs = 2000;

    struct Args
    {
        // Where the snack shows and the developer page opens; the label itself when null.
        QWidget *navigatorContext = nullptr;
        bool compact = false;  // "v" and the version only
    };

    explicit AppVersionLabel(Args args, QWidget *parent = nullptr);
    ~AppVersionLabel() override;

    // The line: compact "v2.1.0", else "Version 2.1.0 (14)" and " · Patch 3" with a patch.
    static QString text(const QWidget *context, const AppPackageInfo &info, bool compact,
                        std::optional<int> patch);
    QString text() const;
    void tap();

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> readPatch();
    QCoro::Task<void> openDeveloperPage();
    void refresh();

    Args m_args;
    AppPackageInfo m_info;
    int m_taps = 0;
    Clock::TimerId m_tapTimer = 0;
};

}  // namespace vorna
