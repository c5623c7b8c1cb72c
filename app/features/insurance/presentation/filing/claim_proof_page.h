#pragma once

#include "features/insurance/api/insurance_routes.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QVBoxLayout;

namespace vorna {

class ClaimProofCard;
class CusButton;

// "Proof collection guide": one card per document type, each adding documents to the draft
// after the customer's consent; Continue goes on to the distributor page without requiring any.
class ClaimProofPage final : public QWidget
{
    Q_OBJECT

public:
    ClaimProofPage(SharedClaimDraft draft, QWidget *parent);

    const SharedClaimDraft &draft() const { return m_draft; }
    const QList<ClaimProofCard *> &cards() const { return m_cards; }
    CusButton *continueButton() const { return m_continue; }

private:
    void showCards();
    QCoro::Task<void> addFile(QString docTypeKey);
    void removeFile(int draftIndex);

    SharedClaimDraft m_draft;
    QVBoxLayout *m_column;
    QList<ClaimProofCard *> m_cards;
    CusButton *m_continue;
};

}  // namespace vorna
