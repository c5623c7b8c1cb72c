#pragma once

#include "features/business/api/dealer_profile_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vorna {

class KitText;
class SkeletonLoader;
class VornaGroupedTile;

// The dealer that employs a staff member, on the profile page: its name, who can end the
// employment, and links to the employer information and to today's earnings.
class AgentEmployerCard final : public QWidget
{
    Q_OBJECT

public:
    // How the card reads the dealer; default: DealerProfileRepository::fetch.
    using FetchDealer = std::function<QCoro::Task<DealerProfileModel>(QString dealerId)>;

    explicit AgentEmployerCard(QString dealerId, FetchDealer fetch = {}, QWidget *parent = nullptr);

    const QString &dealerId() const { return m_dealerId; }
    bool isLoading() const { return m_loading; }
    KitText *nameText() const { return m_nameText; }
    KitText *sentenceText() const { return m_sentence; }
    VornaGroupedTile *employerInfoTile() const { return m_employerInfo; }
    VornaGroupedTile *earningsTile() const { return m_earnings; }
    SkeletonLoader *skeleton() const { return m_skeleton; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> openEmployerInfo();
    void openEarnings();
    void showState();
    void readTexts();

    QString m_dealerId;
    FetchDealer m_fetch;
    bool m_loading = true;
    QString m_name;
    QWidget *m_content;
    KitText *m_employedBy;
    KitText *m_nameText;
    KitText *m_sentence;
    QVBoxLayout *m_links = nullptr;
    VornaGroupedTile *m_employerInfo = nullptr;
    VornaGroupedTile *m_earnings = nullptr;
    SkeletonLoader *m_skeleton;
};

}  // namespace vorna
