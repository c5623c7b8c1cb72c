#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_coverage_queue_cubit.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

class CusButton;

// The partnership leads, one card each with whether a merchant serves the place, the
// contact, the note, the state and the button that marks the lead contacted; "Load more"
// reads the next 50. A mark that fails says so.
class AdminCoverageQueuePage final : public AdminReadPage
{
    Q_OBJECT

public:
    AdminCoverageQueuePage(std::unique_ptr<AdminCoverageQueueCubit> cubit, QWidget *parent);
    ~AdminCoverageQueuePage() override;

    AdminCoverageQueueCubit &cubit() const { return *m_cubit; }
    // The "Load more" button, while a further page exists.
    CusButton *moreButton() const { return m_more; }
    QCoro::Task<void> markContacted(QString leadId);

private:
    void follow();

    std::unique_ptr<AdminCoverageQueueCubit> m_cubit;
    CusButton *m_more = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
