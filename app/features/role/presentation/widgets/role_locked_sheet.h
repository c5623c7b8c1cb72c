#pragma once

#include "features/role/domain/vorna_role.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <vector>

namespace vorna {

class IconLabelButton;
class KitText;

// The body of the sheet a locked role opens: a drag handle, a lock, the title and the
// body, then the ways on. For the agent: contact support. For any other role: partner
// with Vorna, chat with support and a note of the number Vorna will call. The ways on stay
// in view while the rest scrolls. A button closes the sheet with its Choice; the page then
// goes on.
class RoleLockedSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    enum class Choice { support, partner };

    // phone: the account's phone number, trimmed; empty when it has none.
    RoleLockedSheet(VornaRole role, QString phone, QWidget *parent = nullptr);

    VornaRole role() const { return m_role; }
    KitText *title() const { return m_title; }
    KitText *body() const { return m_body; }
    // Null for the agent.
    KitText *note() const { return m_note; }
    const std::vector<IconLabelButton *> &buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconLabelButton *addButton(QString label, QString icon, bool outlined, Choice choice);

    VornaRole m_role;
    KitText *m_title;
    KitText *m_body;
    KitText *m_note = nullptr;
    std::vector<IconLabelButton *> m_buttons;
};

}  // namespace vorna
