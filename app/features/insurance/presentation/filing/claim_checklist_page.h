#pragma once

#include "features/insurance/api/insurance_routes.h"

#include <QSet>
#include <QWidget>

namespace vorna {

class ClaimChip;
class ClaimTickRow;
class CusButton;

// "What you need before filing": the four documents to tick off for oneself (the ticks stay
// on this page) and Continue to the proof guide. Closes with the new claim's id once the
// claim is filed.
class ClaimChecklistPage final : public QWidget
{
    Q_OBJECT

public:
    ClaimChecklistPage(SharedClaimDraft draft, QWidget *parent);

    const SharedClaimDraft &draft() const { return m_draft; }
    const QList<ClaimTickRow *> &rows() const { return m_rows; }
    ClaimChip *readyChip() const { return m_ready; }
    CusButton *continueButton() const { return m_continue; }

private:
    void toggle(const QString &key, bool ticked);
    void showReadyCount();

    SharedClaimDraft m_draft;
    QSet<QString> m_ticked;
    QList<ClaimTickRow *> m_rows;
    QWidget *m_readyHolder;
    ClaimChip *m_ready = nullptr;
    CusButton *m_continue;
};

}  // namespace vorna
