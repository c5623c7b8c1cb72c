#pragma once

#include "core/frame/save_status_bar.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class VornaTextButton;

// The staff's in-house rules: the text (or "no rules yet") with "Edit", and an editor with
// Cancel and Save whose save status is the card's own. A failed save keeps the editor open
// with the typed text.
class InHouseRulesCard final : public QWidget
{
    Q_OBJECT

public:
    // Saves the text; true once saved.
    using Save = std::function<QCoro::Task<bool>(QString text)>;
    using RefusalCue = std::function<QCoro::Task<void>()>;

    InHouseRulesCard(Save onSave, RefusalCue refusalCue, QWidget *parent = nullptr);

    void show(const QString &rules);
    bool isEditing() const { return m_editing; }
    SaveStatus status() const { return m_status; }
    KitText *rulesText() const { return m_text; }
    VornaTextButton *editButton() const { return m_edit; }
    CusTextForm *editor() const { return m_editor; }
    CusButton *cancelButton() const { return m_cancel; }
    CusButton *saveButton() const { return m_save; }
    SaveStatusBar *statusBar() const { return m_statusBar; }

    void startEditing();

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> save();
    void sync();

    Save m_onSave;
    RefusalCue m_refusalCue;
    QString m_rules;
    bool m_editing = false;
    SaveStatus m_status = SaveStatus::idle;
    KitText *m_title;
    VornaTextButton *m_edit;
    KitText *m_text;
    QWidget *m_editorBox;
    CusTextForm *m_editor;
    CusButton *m_cancel;
    CusButton *m_save;
    SaveStatusBar *m_statusBar;
    QWidget *m_textTap = nullptr;
};

}  // namespace vorna
