#pragma once

#include "features/business/api/dealer_profile_repository.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vorna {

// The dealer's own company details, read-only, with "Edit" in the title bar; the details
// are read again once the editor is closed. A first load that fails shows the error with
// Retry; a reload that fails keeps the details and says why in a snack.
class CompanyDetailsPage final : public QWidget
{
    Q_OBJECT

public:
    CompanyDetailsPage(QString dealerId, QWidget *parent);

    const std::optional<DealerSummary> &summary() const { return m_summary; }
    const std::optional<QString> &errorCode() const { return m_errorCode; }
    QWidget *view() const { return m_view; }
    QWidget *editButton() const { return m_edit; }

    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> edit();

private:
    void show();

    const QString m_dealerId;
    std::optional<DealerSummary> m_summary;
    std::optional<QString> m_errorCode;
    quint64 m_generation = 0;
    QVBoxLayout *m_layout;
    QWidget *m_view = nullptr;
    QWidget *m_edit = nullptr;
};

}  // namespace vorna
