#pragma once

#include "features/admin_content/data/model/admin_email_campaign.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class AdminEmailCampaignsCubit;
class CusButton;
class CusFilterChip;
class CusTextForm;
class KitText;
class ReadStateView;

// Writes a promotional e-mail, sends a test to the administrator, then sends it to one
// audience; below, the campaigns already sent with their progress, read again every 10 s
// while one is still sending and the page is shown.
class AdminEmailCampaignsPage final : public QWidget
{
    Q_OBJECT

public:
    AdminEmailCampaignsPage(std::unique_ptr<AdminEmailCampaignsCubit> cubit, QWidget *parent);
    ~AdminEmailCampaignsPage() override;

    AdminEmailCampaignsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    CusTextForm *subjectField() const { return m_subject; }
    CusTextForm *bodyField() const { return m_body; }
    CusTextForm *buttonLabelField() const { return m_buttonLabel; }
    CusTextForm *buttonUrlField() const { return m_buttonUrl; }
    const std::vector<CusFilterChip *> &audienceChips() const { return m_chips; }
    CusButton *testButton() const { return m_test; }
    CusButton *sendButton() const { return m_send; }
    KitText *errorLine() const { return m_error; }
    KitText *providerNotice() const { return m_notice; }
    QVBoxLayout *history() const { return m_history; }

    // The second line of a campaign's row.
    static QString campaignLine(const QWidget *context, const AdminEmailCampaign &campaign);
    QCoro::Task<void> send(bool test);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showDocument();
    void setError(const QString &text);
    qint64 chosenReach() const;
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminEmailCampaignsCubit> m_cubit;
    QWidget *m_content;
    KitText *m_notice;
    QWidget *m_noticeBox;
    CusTextForm *m_subject;
    CusTextForm *m_body;
    CusTextForm *m_buttonLabel;
    CusTextForm *m_buttonUrl;
    std::vector<CusFilterChip *> m_chips;
    QString m_audience = QStringLiteral("everyone");
    KitText *m_error;
    CusButton *m_test;
    CusButton *m_send;
    QVBoxLayout *m_history;
    ReadStateView *m_state;
    Subscription m_subscription;
};

}  // namespace vorna
