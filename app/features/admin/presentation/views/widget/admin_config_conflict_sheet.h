#pragma once

#include "features/admin/domain/admin_config_merge.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <vector>

namespace vorna {

class CusFilterChip;
class VornaSheet;

// The fields that someone else changed meanwhile, each with this form's value and the
// server's to choose from (this form's chosen at first). Save closes the sheet with the
// choices, true where this form's value stays; a dismissal saves nothing.
class AdminConfigConflictSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    AdminConfigConflictSheet(std::vector<AdminConfigConflict> conflicts, VornaSheet &sheet);

    const std::vector<bool> &keepMine() const { return m_keepMine; }
    // The two chips of conflict i: this form's, then the server's.
    CusFilterChip *mineChip(int i) const { return m_chips.at(2 * i); }
    CusFilterChip *theirsChip(int i) const { return m_chips.at(2 * i + 1); }

private:
    void choose(int i, bool mine);

    std::vector<AdminConfigConflict> m_conflicts;
    std::vector<bool> m_keepMine;
    std::vector<CusFilterChip *> m_chips;
};

}  // namespace vorna
