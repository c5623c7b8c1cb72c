#pragma once

#include "admin_dealer_detail_cubit.h"

#include "core/bloc/subscription.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class DealerSetupCard;
class KitText;
class ReadStateView;
class VornaAppBar;
class VornaTextButton;

// One merchant's page for the administrator: name, code and status, the setup steps still
// open, the status button, the owner, the shop address, the service area, the offering, the
// brands on sale, the shop phone and the trial's end. Every edit saves at once and the record
// is read again in place: the page is not rebuilt, the scroll stays and the service-area
// section (made once) keeps what it holds. A deleted merchant is shown read only.
class AdminDealerDetailPage final : public QWidget
{
    Q_OBJECT

public:
    // The section under the service-area heading, made once from the first record read of a
    // merchant that is not deleted; none (or a factory that gives null) shows whether an area
    // is drawn.
    using AreaSectionFactory =
        std::function<QWidget *(const AdminDealerModel &dealer, AdminDealerDetailCubit &cubit)>;

    AdminDealerDetailPage(std::unique_ptr<AdminDealerDetailCubit> cubit, AreaSectionFactory areaSection,
                          QWidget *parent);
    ~AdminDealerDetailPage() override;

    AdminDealerDetailCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    ReadStateView *stateView() const { return m_view; }
    // Null until a record shows, and for a deleted merchant.
    CusButton *statusButton() const { return m_statusButton; }
    DealerSetupCard *setupCard() const { return m_setupCard; }
    VornaTextButton *ownerButton() const { return m_ownerButton; }
    VornaTextButton *addressButton() const { return m_addressButton; }
    VornaTextButton *pricesButton() const { return m_pricesButton; }
    VornaTextButton *brandsButton() const { return m_brandsButton; }
    VornaTextButton *contactPhoneButton() const { return m_phoneButton; }
    KitText *areaHeading() const { return m_areaHeading; }
    QWidget *areaSection() const { return m_areaSection; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // The editors, by the readiness step they settle.
    void openStep(const QString &stepKey);
    QCoro::Task<void> editOwner();
    QCoro::Task<void> editAddress();
    QCoro::Task<void> editContactPhone();
    QCoro::Task<void> editPrices();
    QCoro::Task<void> editBrands();
    QCoro::Task<void> confirmStatusChange(bool active);
    void scrollToArea();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void showTitle();
    void showDealer(const AdminDealerModel &dealer);
    void buildTop(const AdminDealerModel &dealer, bool editable);
    void buildBottom(const AdminDealerModel &dealer, bool editable);
    void placeAreaSection(const AdminDealerModel &dealer, bool editable);
    // "Saved" or what went wrong.
    void tellSaved(const WriteResult<bool> &result, TextKey success);
    const AdminDealerModel *dealer() const;

    std::unique_ptr<AdminDealerDetailCubit> m_cubit;
    AreaSectionFactory m_makeAreaSection;
    VornaAppBar *m_appBar;
    QWidget *m_body;
    QVBoxLayout *m_column;
    QWidget *m_top;
    KitText *m_areaHeading;
    QVBoxLayout *m_areaSlot;
    QPointer<QWidget> m_areaSection;
    QWidget *m_areaNote = nullptr;
    QWidget *m_bottom;
    QScrollArea *m_scroll = nullptr;
    ReadStateView *m_view;
    ConnectivityWrapper *m_connectivity;
    CusButton *m_statusButton = nullptr;
    DealerSetupCard *m_setupCard = nullptr;
    VornaTextButton *m_ownerButton = nullptr;
    VornaTextButton *m_addressButton = nullptr;
    VornaTextButton *m_pricesButton = nullptr;
    VornaTextButton *m_brandsButton = nullptr;
    VornaTextButton *m_phoneButton = nullptr;
    bool m_areaMade = false;
    Subscription m_subscription;
};

}  // namespace vorna
