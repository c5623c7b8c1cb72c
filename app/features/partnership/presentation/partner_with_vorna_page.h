#pragma once

#include "features/partnership/api/partnership_lead.h"
#include "features/setting/api/address_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

class PartnerForm;
class PartnerStatus;
class PartnerWithVornaCubit;
class VornaAppBar;
struct PartnerWithVornaState;

// "/PartnerWithVornaPage": a shop owner's request to partner with the platform, as a form
// to send or update it and a status view that follows it.
class PartnerWithVornaPage final : public QWidget
{
    Q_OBJECT

public:
    // The current delivery address, read when the form opens: its pin without a lead's own.
    using CurrentAddress = std::function<AddressState(const QWidget *context)>;

    PartnerWithVornaPage(std::unique_ptr<PartnerWithVornaCubit> cubit,
                         CurrentAddress currentAddress, QWidget *parent = nullptr);
    ~PartnerWithVornaPage() override;

    PartnerWithVornaCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    // Null unless that body is shown.
    PartnerForm *form() const;
    PartnerStatus *status() const;
    bool showsLoader() const { return m_shown == Body::loader; }

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Body { none, loader, form, status };

    void follow(const PartnerWithVornaState &state);
    void setBody(QWidget *body);
    QCoro::Task<void> refresh();
    QString accountPhone() const;

    std::unique_ptr<PartnerWithVornaCubit> m_cubit;
    CurrentAddress m_currentAddress;
    VornaAppBar *m_appBar;
    QWidget *m_holder;
    QWidget *m_body = nullptr;
    Body m_shown = Body::none;
    std::optional<bool> m_shownLoading;
    std::optional<PartnershipLead> m_shownLead;
    QPointer<PartnerForm> m_form;
    QPointer<PartnerStatus> m_status;
    Subscription m_subscription;
};

}  // namespace vorna
