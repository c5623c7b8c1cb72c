#pragma once

#include "features/admin/api/admin_job_status.h"

#include <QWidget>

namespace vorna {

class KitText;

// One scheduled job: its name, its last run ("Never run" without one), the error line of a
// run that failed, and the server's verdict as a chip; a stale job's card is tinted.
class AdminJobCard final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminJobCard(const AdminJobStatus &job, QWidget *parent = nullptr);

    const AdminJobStatus &job() const { return m_job; }
    KitText *lastRunText() const { return m_lastRun; }
    // Null unless the last run failed.
    KitText *errorText() const { return m_error; }
    KitText *verdict() const { return m_verdict; }
    QColor background() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AdminJobStatus m_job;
    KitText *m_lastRun;
    KitText *m_error = nullptr;
    KitText *m_verdict;
};

}  // namespace vorna
