#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include "core/bloc/write_intent.h"
#include "core/navigation/shell_hooks.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

namespace vorna {

class CusButton;
class MoreOrderList;
class ReadStateView;
class VornaIconButton;

// The order of the More tab that everyone sees: its groups, and the tiles inside each (a
// page of their own), in the administrator's More catalogue. Save writes the whole order, and
// keeps every id the stored layout names that this catalogue lacks (a newer build's tile, the
// survey tile while no survey is set) at its place after the id before it. Reset goes back
// to the catalogue's order; leaving with unsaved changes asks first.
class AdminMoreLayoutPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminMoreLayoutPage(QWidget *parent);

    ReadStateView *stateView() const { return m_state; }
    MoreOrderList *groups() const { return m_groups; }
    CusButton *saveButton() const { return m_save; }
    VornaIconButton *resetButton() const { return m_reset; }
    bool isDirty() const { return m_dirty; }
    const QStringList &groupOrder() const { return m_groupOrder; }
    const std::map<QString, QStringList> &tileOrder() const { return m_tileOrder; }

private:
    std::vector<MoreGroupSpec> catalog() const;
    void applyLayout(const MoreTileLayout &layout);
    void showGroups();
    void syncControls();
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> openGroup(int index);
    QCoro::Task<void> leave();

    ReadStateView *m_state;
    MoreOrderList *m_groups;
    CusButton *m_save;
    VornaIconButton *m_reset;
    bool m_loading = true;
    bool m_saving = false;
    bool m_dirty = false;
    std::optional<QString> m_error;
    QStringList m_groupOrder;
    std::map<QString, QStringList> m_tileOrder;
    // The layout as the platform keeps it, ids of other catalogues included.
    MoreTileLayout m_stored;
    WriteIntent m_intent;
};

}  // namespace vorna
