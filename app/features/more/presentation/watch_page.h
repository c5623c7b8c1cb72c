#pragma once

#include "core/bloc/cubit.h"
#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class KitText;

enum class WatchLinkPhase { unsupported, checking, notPaired, appMissing, linking, linked, failed };

// The watch link as the watch page shows it. Every state is announced, equal or not: the
// serial tells them apart.
struct WatchLinkState final
{
    WatchLinkPhase phase = WatchLinkPhase::checking;
    bool afterConnect = false;
    int serial = 0;

    bool operator==(const WatchLinkState &) const = default;
};

// Asks the watch bridge; this build's answers "unsupported" at once.
class WatchLinkCubit final : public Cubit<WatchLinkState>
{
public:
    WatchLinkCubit();

    void refresh();
    void connect();

private:
    QCoro::Task<void> ask(bool afterConnect);
};

// "Wear OS": one card with the watch link's hint and its connect button.
class WatchPage final : public QWidget
{
    Q_OBJECT

public:
    explicit WatchPage(QWidget *parent);

    CusButton *connectButton() const { return m_connect; }
    KitText *hint() const { return m_hint; }

private:
    void show(const WatchLinkState &state);

    WatchLinkCubit m_link;
    KitText *m_hint = nullptr;
    CusButton *m_connect = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
