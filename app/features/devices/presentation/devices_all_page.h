#pragma once

#include "sessions_all_cubit.h"

#include "features/devices/domain/devices_list_kind.h"
#include "features/devices/domain/saved_entries.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class KitText;
class ReadStateView;
class SessionTile;

// Every item of one list of the devices page: the signed-in devices, a page at a time,
// or the entries kept on this device, twenty more each time the list nears its end.
class DevicesAllPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntriesStep = 20;
    static constexpr int kNearEnd = 300;

    // cubit: only for devices.
    DevicesAllPage(DevicesListKind kind, std::unique_ptr<SessionsAllCubit> cubit,
                   QWidget *parent = nullptr);
    ~DevicesAllPage() override;

    DevicesListKind kind() const { return m_kind; }
    SessionsAllCubit *cubit() const { return m_cubit.get(); }
    ReadStateView *readState() const { return m_readState; }
    QScrollArea *scrollArea() const { return m_scroll; }
    KitText *countLine() const { return m_count; }
    int rowCount() const;
    int entriesShown() const { return m_shown; }

private:
    void showState();
    void showEntries();
    void onScroll();
    QCoro::Task<void> reload();
    QCoro::Task<void> revoke(QString familyId);
    QCoro::Task<void> readEntries();
    QCoro::Task<void> readCurrentFamily();

    DevicesListKind m_kind;
    std::unique_ptr<SessionsAllCubit> m_cubit;
    ReadStateView *m_readState = nullptr;
    QScrollArea *m_scroll = nullptr;
    KitText *m_count = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_loadingMore = nullptr;
    std::optional<QString> m_currentFamily;
    std::vector<SavedEntry> m_entries;
    int m_shown = kEntriesStep;
    Subscription m_subscription;
};

}  // namespace vorna
