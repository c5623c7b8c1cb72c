#pragma once

#include "features/insurance/api/claim_draft.h"

#include <QWidget>

#include <functional>

namespace vorna {

class ClaimDocType;
class CusButton;
class VornaIconButton;

// One document type of the proof guide: its name with a check once the draft holds one, why
// the claim needs it, a tip, the documents of its type already added (each removable) and
// "Add file".
class ClaimProofCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        const ClaimDocType *type = nullptr;
        // The draft's documents of this type, with their place in the draft.
        QList<std::pair<int, PendingEvidence>> documents{};
        std::function<void()> onAdd{};
        std::function<void(int draftIndex)> onRemove{};
    };

    explicit ClaimProofCard(Args args, QWidget *parent = nullptr);

    bool hasEvidence() const { return m_hasEvidence; }
    CusButton *addButton() const { return m_add; }
    const QList<VornaIconButton *> &removeButtons() const { return m_remove; }

private:
    bool m_hasEvidence;
    CusButton *m_add;
    QList<VornaIconButton *> m_remove;
};

}  // namespace vorna
