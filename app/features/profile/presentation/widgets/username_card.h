#pragma once

#include "me_updated.h"

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class CusButton;
class IgnitingFlame;
struct InPlaceEditParts;
class KitText;
class UsernameField;
class VornaTextButton;

// The account's public username, changed in place with a format check on the device and,
// 400 ms after the last key, an availability check on the server.
class UsernameCard final : public QWidget
{
    Q_OBJECT

public:
    enum class CheckState { idle, checking, available, taken, invalid };

    static constexpr std::chrono::milliseconds kCheckDelay{400};
    static constexpr std::chrono::milliseconds kSavedLineFor{2000};

    UsernameCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent = nullptr);
    ~UsernameCard() override;

    void setMe(const MeResponseModel &me);
    bool isEditing() const { return m_editing; }
    bool isSaving() const { return m_saving; }
    bool showsSaved() const { return m_justSaved; }
    CheckState checkState() const { return m_check; }
    // The error under the field, empty for none.
    QString errorText() const;

    KitText *usernameText() const { return m_username; }
    VornaTextButton *editButton() const { return m_edit; }
    QWidget *field() const;
    CusButton *saveButton() const { return m_save; }
    CusButton *cancelButton() const { return m_cancel; }
    IgnitingFlame *checkFlame() const { return m_flame; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void startEdit();
    void onChanged(const QString &text);
    void save();
    void cancel();
    QCoro::Task<void> check(QString name);
    QCoro::Task<void> send(QString name);
    QCoro::Task<void> hideSavedLater();
    void cancelTimer();
    void showState();
    InPlaceEditParts parts() const;
    void readTexts();

    MeResponseModel m_me;
    MeUpdated m_onUpdated;
    bool m_editing = false;
    bool m_saving = false;
    bool m_justSaved = false;
    CheckState m_check = CheckState::idle;
    // Counts the edits: a check's answer for an older text is dropped.
    quint64 m_checkGeneration = 0;
    std::optional<Clock::TimerId> m_timer;
    KitText *m_title;
    QWidget *m_view;
    KitText *m_username;
    VornaTextButton *m_edit;
    KitText *m_saved;
    QWidget *m_savedLine = nullptr;
    QWidget *m_editor;
    UsernameField *m_box;
    IgnitingFlame *m_flame;
    KitText *m_error;
    CusButton *m_cancel;
    CusButton *m_save;
};

}  // namespace vorna
