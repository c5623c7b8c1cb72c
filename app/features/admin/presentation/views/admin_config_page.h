#pragma once

#include "features/admin/domain/admin_config_merge.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace vorna {

class AdminConfigCubit;
class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitGlyph;
class KitText;
class ReadStateView;
struct AdminConfigState;

// The platform configuration form: billing days, loyalty numbers, social links, the survey,
// the More tab's order, app versions and maintenance mode. It reads fresh when it opens; Save
// checks every field, then saves through the holder's merge (another administrator's change
// made meanwhile stays, a field both changed asks which value to keep). A new document (the
// load, a saved reply) fills the form again; leaving with unsaved changes asks first.
class AdminConfigPage final : public QWidget
{
    Q_OBJECT

public:
    AdminConfigPage(std::unique_ptr<AdminConfigCubit> cubit, QWidget *parent);
    ~AdminConfigPage() override;

    AdminConfigCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    // The field of a form value ("billing.invoiceDay", "appVersion.windows.minVersion", …).
    CusTextForm *field(const QString &id) const;
    CusAdaptiveSwitch *maintenanceSwitch() const { return m_maintenance; }
    CusButton *saveButton() const { return m_save; }
    CusButton *layoutButton() const { return m_layout; }
    KitText *errorText() const { return m_error; }
    KitGlyph *savedMark() const { return m_saved; }
    // Typed changes that no save has taken yet.
    bool hasUnsavedChanges() const { return m_unsaved; }

private:
    struct FormField
    {
        AdminConfigField field;
        CusTextForm *form;
    };

    QWidget *buildForm();
    CusTextForm *addField(const AdminConfigField &field, QWidget *parent);
    void show(const AdminConfigState &state);
    void fill();
    // The state's document with the form written in; none when a field is wrong.
    bool formIsValid();
    QCoro::Task<void> submit();
    QCoro::Task<void> leave();

    std::unique_ptr<AdminConfigCubit> m_cubit;
    ReadStateView *m_state = nullptr;
    std::vector<FormField> m_fields;
    // Each field's text as the document filled it: a text left as it was is not checked, so
    // a value the server already holds never blocks a save.
    std::map<QString, QString> m_filled;
    CusAdaptiveSwitch *m_maintenance = nullptr;
    bool m_maintenanceOn = false;
    CusButton *m_layout = nullptr;
    CusButton *m_save = nullptr;
    KitText *m_error = nullptr;
    KitGlyph *m_saved = nullptr;
    int m_filledGeneration = 0;
    bool m_filling = false;
    bool m_unsaved = false;
    Subscription m_subscription;
};

}  // namespace vorna
