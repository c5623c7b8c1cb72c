#pragma once

#include "features/role/domain/vorna_role.h"

#include "core/widget/kit/kit_widget.h"

#include <vector>

class QScrollArea;

namespace vorna {

class IconLabelButton;
class KitText;

// The body of the sheet a locked role opens: a drag handle, a lock, the title and the
// body, then the ways on. For the agent: contact support. For any other role: partner
// with Vorna, chat with support and a note of the number Vorna will call. A button closes
// the sheet with its Choice; the page then goes on.
class RoleLockedSheet final : public KitWidget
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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void appearanceChanged() override;

private:
    void finishColumn();
    void holdTextHeights();
    IconLabelButton *addButton(QString label, QString icon, bool outlined, Choice choice);

    VornaRole m_role;
    KitText *m_title;
    KitText *m_body;
    KitText *m_note = nullptr;
    QScrollArea *m_scroll;
    QWidget *m_column;
    std::vector<IconLabelButton *> m_buttons;
};

}  // namespace vorna
