#pragma once

#include "avatar_picker_sheet.h"
#include "me_updated.h"

#include "core/openers/picture_picker.h"

#include <QCoro/QCoroTask>

#include "core/widget/kit/kit_widget.h"

class QBoxLayout;

namespace vorna {

class ApiException;
class IdentityEditButton;
class KitText;
class MeRepository;
class ProfileAvatar;
class ProfileCubit;
class RolePill;

// Uploads a prepared avatar picture and answers the new picture's address (none when the
// server gives none). The page wires the repository's multipart upload here.
using AvatarUpload = std::function<QCoro::Task<std::optional<QString>>(PickedPicture picture)>;

// Who the user is: the avatar, the name, the phone number and the role, with the avatar's
// sheet and the edit-profile sheet.
class ProfileIdentityCard final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kPictureSide = 1024;
    static constexpr int kPictureQuality = 85;

    ProfileIdentityCard(MeResponseModel me, MeUpdated onUpdated, ProfileCubit &profile,
                        AvatarUpload upload, QWidget *parent = nullptr);

    void setMe(const MeResponseModel &me);
    ProfileAvatar *avatar() const { return m_avatar; }
    KitText *nameText() const { return m_name; }
    RolePill *rolePill() const { return m_role; }
    IdentityEditButton *editButton() const { return m_edit; }
    bool roleStacked() const { return m_stacked; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    QCoro::Task<void> pickAvatar();
    QCoro::Task<void> pickPictureFile(AvatarChoice::Action source);
    QCoro::Task<void> selectSample(qint64 n);
    QCoro::Task<void> removeAvatar();
    QCoro::Task<void> openEditProfile();
    void showFailure(const ApiException &error);
    void setBusy(bool busy);
    bool nameAndPhoneFitBesideRole(int width) const;
    void placeRole();
    void readTexts();

    MeResponseModel m_me;
    MeUpdated m_onUpdated;
    ProfileCubit &m_profile;
    AvatarUpload m_upload;
    bool m_busy = false;
    bool m_stacked = false;
    ProfileAvatar *m_avatar;
    KitText *m_name;
    KitText *m_phone;
    RolePill *m_role;
    QBoxLayout *m_textColumn = nullptr;
    QBoxLayout *m_row = nullptr;
    IdentityEditButton *m_edit;
};

}  // namespace vorna
