#pragma once

#include "features/insurance/api/insurance_routes.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class ClaimKeyValue;
class ClaimSubmitCubit;
class CusButton;
class CusFilterChip;
class CusTextForm;
class SupplierChoice;
class VornaInkWell;

// "Distributor linkage": what happened and when, the amount and an account of it, whether the
// policy's merchant supplied the cylinder (or who did), and "Submit claim", which files the
// claim, attaches the draft's documents and closes the three filing pages with its id.
class ClaimDistributorPage final : public QWidget
{
    Q_OBJECT

public:
    ClaimDistributorPage(SharedClaimDraft draft, ClaimSubmitCubit &submitter, QWidget *parent);

    const QList<CusFilterChip *> &incidentChips() const { return m_incidents; }
    VornaInkWell *dateRow() const { return m_dateRow; }
    ClaimKeyValue *dateLine() const { return m_dateLine; }
    CusTextForm *amountField() const { return m_amount; }
    CusTextForm *descriptionField() const { return m_description; }
    CusTextForm *supplierField() const { return m_supplier; }
    // Null without a policy.
    SupplierChoice *confirmChoice() const { return m_yes; }
    SupplierChoice *otherChoice() const { return m_no; }
    CusButton *submitButton() const { return m_submit; }
    bool isSubmitting() const { return m_submitting; }

private:
    QWidget *incidentCard();
    QWidget *policyCard();
    void selectIncident(const QString &key);
    void setSupplierConfirmed(bool confirmed);
    void showDate();
    void setSubmitting(bool submitting);
    QCoro::Task<void> pickIncidentDate();
    QCoro::Task<void> submit();

    SharedClaimDraft m_draft;
    ClaimSubmitCubit &m_submitter;
    QList<CusFilterChip *> m_incidents;
    VornaInkWell *m_dateRow = nullptr;
    ClaimKeyValue *m_dateLine = nullptr;
    CusTextForm *m_amount = nullptr;
    CusTextForm *m_description = nullptr;
    CusTextForm *m_supplier = nullptr;
    SupplierChoice *m_yes = nullptr;
    SupplierChoice *m_no = nullptr;
    CusButton *m_submit = nullptr;
    bool m_submitting = false;
};

}  // namespace vorna
