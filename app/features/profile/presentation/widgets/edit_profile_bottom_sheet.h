#pragma once

#include "features/auth/api/me_response_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QPointer>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class SectionLabel;
class VornaNavigator;
class VornaTextButton;

// The body of the edit-profile sheet: the full name and the phone change. Closes its sheet
// with the updated MeResponseModel after a save.
class EditProfileBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    enum class SaveState { idle, saving, saved, failed };

    // navigator: the one of the page the sheet was opened from, for the phone change page.
    EditProfileBottomSheet(MeResponseModel me, QPointer<VornaNavigator> navigator,
                           QWidget *parent = nullptr);

    SaveState saveState() const { return m_state; }
    const QString &phone() const { return m_phone; }
    CusTextForm *nameField() const { return m_name; }
    CusButton *saveButton() const { return m_save; }
    VornaTextButton *phoneButton() const { return m_changePhone; }
    KitText *failureText() const { return m_failure; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void save();
    QCoro::Task<void> sendName(QString name);
    QCoro::Task<void> changePhone();
    void setState(SaveState state);
    void readTexts();

    MeResponseModel m_me;
    QPointer<VornaNavigator> m_navigator;
    QString m_phone;
    SaveState m_state = SaveState::idle;
    KitText *m_title;
    SectionLabel *m_nameLabel;
    CusTextForm *m_name;
    SectionLabel *m_phoneLabel;
    KitText *m_phoneText;
    VornaTextButton *m_changePhone;
    KitText *m_note;
    CusButton *m_save;
    KitText *m_failure;
};

}  // namespace vorna
