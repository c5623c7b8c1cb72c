#pragma once

#include "widget/admin_content_form.h"

#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/data/model/admin_content_entry.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vorna {

class AdminContentEntriesCubit;
class ConnectivityWrapper;
class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitText;
class ReadStateView;

// Edits one content entry: its bodies, its type's payload fields and its active flag, saved
// as the draft; Publish makes the saved draft live. What the form shows is what is saved and
// published: a save first checks that nobody else saved meanwhile (and offers theirs or
// mine), Publish with unsaved text offers to save it first, one write runs at a time, and
// leaving with unsaved text asks.
class AdminContentEditPage final : public QWidget
{
    Q_OBJECT

public:
    AdminContentEditPage(AdminContentEntryRef entry, std::unique_ptr<AdminContentEntriesCubit> cubit,
                         QWidget *parent);
    ~AdminContentEditPage() override;

    AdminContentEntriesCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    QWidget *form() const { return m_form; }
    CusTextForm *bodyEnField() const { return m_bodyEn; }
    CusTextForm *bodyNeField() const { return m_bodyNe; }
    KitText *missingNepaliWarning() const { return m_missingNe; }
    const AdminContentPayloadInputs &payloadInputs() const { return m_payload; }
    CusAdaptiveSwitch *activeSwitch() const { return m_active; }
    CusButton *saveButton() const { return m_save; }
    CusButton *publishButton() const { return m_publish; }
    KitText *statusLine() const { return m_status; }
    // The form differs from the version it was filled from.
    bool hasUnsavedEdits() const;

private:
    void showState();
    void hydrate(const AdminContentEntryModel &entry);
    void fill(const std::optional<AdminContentVersionModel> &version, bool active);
    void showButtons();
    // Saves the form; true once it is saved.
    QCoro::Task<bool> saveDraft();
    QCoro::Task<void> savePressed();
    QCoro::Task<void> publish();
    QCoro::Task<void> leave();
    QCoro::Task<bool> ask(QString title, QString body, QString yes, QString no);

    AdminContentEntryRef m_entry;
    std::unique_ptr<AdminContentEntriesCubit> m_cubit;
    QWidget *m_form;
    CusTextForm *m_bodyEn;
    CusTextForm *m_bodyNe;
    KitText *m_missingNe;
    AdminContentPayloadInputs m_payload;
    CusAdaptiveSwitch *m_active;
    CusButton *m_save;
    CusButton *m_publish;
    KitText *m_status;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
    bool m_filled = false;
    // What the form was filled from (or last saved): the edited version and the active flag.
    std::optional<AdminContentVersionModel> m_base;
    bool m_baseActive = true;
};

}  // namespace vorna
