#pragma once

#include "features/insurance/api/claim_tracker_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class ClaimDocType;
class KitText;
class VornaIconButton;

// One document the claim needs: its type's icon and name, the reject note or its state, and,
// while it is not ready, the button that adds a file of its type.
class ClaimDocumentRow final : public QWidget
{
    Q_OBJECT

public:
    ClaimDocumentRow(const ClaimChecklistRow &row, std::function<void()> onAdd,
                     QWidget *parent = nullptr);

    const ClaimDocType &type() const;
    // Null without a second line.
    KitText *subtitleText() const { return m_subtitle; }
    // Null once the document is ready.
    VornaIconButton *addButton() const { return m_add; }

private:
    ClaimChecklistRow m_row;
    KitText *m_subtitle = nullptr;
    VornaIconButton *m_add = nullptr;
};

}  // namespace vorna
