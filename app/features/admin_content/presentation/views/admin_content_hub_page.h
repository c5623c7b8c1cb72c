#pragma once

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class AdminContentHubCubit;
class ConnectivityWrapper;
class ReadStateView;
class VornaGroupedSection;

// The entry point of content management: one tile per content type with its entries and
// drafts; a tile opens the type's entries, or the advertisements for "ad".
class AdminContentHubPage final : public QWidget
{
    Q_OBJECT

public:
    AdminContentHubPage(std::unique_ptr<AdminContentHubCubit> cubit, QWidget *parent);
    ~AdminContentHubPage() override;

    AdminContentHubCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    VornaGroupedSection *section() const { return m_section; }

private:
    void showCounts();
    void open(const QString &type);

    std::unique_ptr<AdminContentHubCubit> m_cubit;
    QVBoxLayout *m_sectionSlot;
    VornaGroupedSection *m_section = nullptr;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
