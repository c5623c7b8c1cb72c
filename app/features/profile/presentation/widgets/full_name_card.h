/*
 * Holds the account document behind one editable name together with the state of the edit.
 * Documents come in through the constructor and setMe() and go out through the MeUpdated callback,
 * while the getters expose the state and the widgets.
 */
#pragma once

#include "me_updated.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class CusTextForm;
// A declaration is enough here, as parts() just names it as its return type.
struct InPlaceEditParts;
class KitText;
class VornaTextButton;

// The full name of the account, edited in place.
class FullNameCard final : public QWidget
{
    Q_OBJECT

public:
    FullNameCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent = nullptr);

    void setMe(const MeResponseModel &me);
    bool isEditing() const { return m_editing; }
    bool isSaving() const { return m_saving; }
    const QString &errorText() const { return m_error; }

    KitText *titleText() const { return m_title; }
    KitText *nameText() const { return m_name; }
    VornaTextButton *editButton() const { return m_edit; }
    CusTextForm *field() const { return m_field; }
    CusButton *saveButton() const { return m_save; }
    CusButton *cancelButton() const { return m_cancel; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void startEdit();
    void cancel();
    void save();
    QCoro::Task<void> sendName(QString name);
    void showState();
    InPlaceEditParts parts() const;
    void readTexts();

    // The last document given to the card; a save does not write to it.
    MeResponseModel m_me;
    MeUpdated m_onUpdated;
    bool m_editing = false;
    // True from an accepted save until its request has ended.
    bool m_saving = false;
    // Empty means no error line.
    QString m_error;
    KitText *m_title;
    QWidget *m_view;
    KitText *m_name;
    VornaTextButton *m_edit;
    QWidget *m_editor;
    CusTextForm *m_field;
    KitText *m_errorText;
    CusButton *m_cancel;
    CusButton *m_save;
};

}  // namespace vorna
