#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

namespace vorna {

class ConnectivityWrapper;
class LegalCubit;
class LegalDocumentCard;
class LegalDocumentList;
class ReadStateView;
class VornaAppBar;
struct LegalState;

// Every legal document with its state, opened from the settings: the pending ones first,
// each with its accept action, then the accepted ones; pull to refresh, and a load again
// when the connection returns.
class LegalPage final : public QWidget
{
    Q_OBJECT

public:
    // The page owns cubit, which is already loading.
    LegalPage(std::unique_ptr<LegalCubit> cubit, QWidget *parent);
    ~LegalPage() override;

    LegalCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    LegalDocumentList *documents() const { return m_documents; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void show(const LegalState &state);
    QCoro::Task<void> refresh();

    std::unique_ptr<LegalCubit> m_cubit;
    VornaAppBar *m_appBar;
    QWidget *m_list;
    LegalDocumentList *m_documents;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
