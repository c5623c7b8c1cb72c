/*
 * Pairs a session list, owned through the cubit, with credential data read straight into members,
 * and keeps pointers to the widgets that repaints refill or toggle. What is visible is derived
 * from these fields by showState() and showCredentials(), so changing a field has no effect on
 * screen until one of them runs. The accessors give out the page's own widgets and data without
 * copying them.
 */
#pragma once

#include "sessions_cubit.h"

#include "features/devices/domain/devices_list_kind.h"
#include "features/devices/domain/saved_entries.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vorna {

class CusButton;
class CusTextForm;
class ReadStateView;
class SessionTile;

// The account's signed-in devices (the first ten), with "View all", and the credentials
// kept on this device: the session token, masked, and the ones the user adds.
class DevicesPage final : public QWidget
{
    Q_OBJECT

public:
    // Applied to sessions and saved entries separately; the token's tile comes on top of it.
    static constexpr int kShown = 10;

    explicit DevicesPage(std::unique_ptr<SessionsCubit> cubit, QWidget *parent = nullptr);
    ~DevicesPage() override;

    SessionsCubit &cubit() const { return *m_cubit; }
    ReadStateView *readState() const { return m_readState; }
    QList<SessionTile *> sessionTiles() const;
    // Null while hidden.
    CusButton *viewAllButton() const { return m_viewAll; }
    QWidget *credentialsSection() const { return m_credentials; }
    CusButton *addCredentialButton() const { return m_addCredential; }
    CusTextForm *labelField() const { return m_labelField; }
    CusTextForm *valueField() const { return m_valueField; }
    CusButton *saveCredentialButton() const { return m_saveCredential; }
    const std::vector<SavedEntry> &savedCredentials() const { return m_saved; }
    bool credentialsRead() const { return m_savedRead; }

private:
    QWidget *buildBody();
    void showState();
    void showCredentials();
    QCoro::Task<void> reload();
    QCoro::Task<void> revoke(QString familyId);
    QCoro::Task<void> readCurrentFamily();
    QCoro::Task<void> readToken();
    QCoro::Task<void> readSaved();
    QCoro::Task<void> viewAll(DevicesListKind kind);
    QCoro::Task<void> saveCredential();

    std::unique_ptr<SessionsCubit> m_cubit;
    ReadStateView *m_readState = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_credentials = nullptr;
    QVBoxLayout *m_credentialRows = nullptr;
    CusButton *m_viewAll = nullptr;
    CusButton *m_addCredential = nullptr;
    QWidget *m_form = nullptr;
    CusTextForm *m_labelField = nullptr;
    CusTextForm *m_valueField = nullptr;
    CusButton *m_saveCredential = nullptr;
    // Empty until the stored refresh token has been read, and also when no family could be taken
    // from it.
    std::optional<QString> m_currentFamily;
    // Empty while the token is unread, absent or unreadable, and this hides the credentials
    // section.
    QString m_maskedToken;
    std::vector<SavedEntry> m_saved;
    // Tells an empty stored list from one not read yet; saving needs it to be true.
    bool m_savedRead = false;
    bool m_formOpen = false;
    bool m_saving = false;
    // Declared last and so destroyed first, which ends the subscription while the cubit and the
    // fields its callback uses still exist.
    Subscription m_subscription;
};

}  // namespace vorna
