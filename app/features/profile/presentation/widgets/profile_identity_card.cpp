/*
 * Draws the brand-coloured card with the user's avatar, name, phone and role, and runs the sheets
 * that change them. A tap starts a coroutine that waits for a sheet, sends a change of picture to
 * the server and hands the resulting record to m_onUpdated. The card does not write that record to
 * m_me itself: the new data shows once setMe is called with it. The role comes from the profile
 * cubit's status instead of the record. Texts, width and appearance all feed placeRole, which
 * decides whether the pill stands beside the texts or under them.
 */
#include "profile_identity_card.h"

#include "edit_profile_bottom_sheet.h"
#include "identity_edit_button.h"
#include "profile_avatar.h"
#include "profile_card_texts.h"
#include "role_pill.h"

#include "features/auth/api/me_repository.h"
#include "features/profile/presentation/profile_cubit.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/readable_color.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QtMath>
#include <QVBoxLayout>

namespace vorna {

namespace {

// In pixels, like the margins and spacings set in the constructor.
constexpr qreal kIdentityRadius = 12;
constexpr qreal kIdentityAvatarRadius = 26;

// White at opacity as painted on the brand, readable there at the theme's ratio.
QColor onBrand(const VornaTheme &theme, qreal opacity = 1)
{
    // Contrast is checked twice because fading brings the text closer to the brand colour. The
    // blend gives one opaque colour: white at 0.85 over a brand whose red is 40 has red 0.85 * 255
    // + 0.15 * 40, about 223. That result is then adjusted again if it misses the ratio.
    QColor color = readableOn(QColor(Qt::white), theme.primary, theme.textContrast);
    color.setAlphaF(opacity);
    return readableOn(composeOver(color, theme.primary), theme.primary, theme.textContrast);
}

// One source for the phone's style, used by the label, by its fitting and by the measurement in
// nameAndPhoneFitBesideRole. A style changed in only one of them would make the measured width
// disagree with the drawn text.
KitText::Args phoneArgs()
{
    return {.style = [](const VornaTheme &theme) { return smRegular(onBrand(theme, 0.85)); }};
}

QString roleLabel(const QWidget *context, UserType role)
{
    // There is no default case, so a compiler can warn when a new role is left out. A customer, or
    // a value outside the enum, falls through to the last line.
    switch (role) {
    case UserType::admin:
        return l10n::adminPage(context);
    case UserType::business:
        return l10n::newConversationMerchant(context);
    case UserType::member:
        return l10n::signInAsRoleAgent(context);
    case UserType::customer:
        break;
    }
    return l10n::newConversationCustomer(context);
}

}  // namespace

// The cubit is kept by reference and must outlive the card. The child widgets start without a
// parent and get the card as theirs when the layouts take them in.
ProfileIdentityCard::ProfileIdentityCard(MeResponseModel me, MeUpdated onUpdated,
                                         ProfileCubit &profile, AvatarUpload upload,
                                         QWidget *parent)
    : KitWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_profile(profile)
    , m_upload(std::move(upload))
    , m_avatar(new ProfileAvatar(kIdentityAvatarRadius, [this] { launch(pickAvatar()); }))
    , m_name(
          new KitText({.style = [](const VornaTheme &theme) { return lgSemibold(onBrand(theme)); },
                       .maxLines = 2}))
    , m_phone(new KitText(phoneArgs()))
    , m_role(new RolePill)
    , m_edit(new IdentityEditButton([this] { launch(openEditProfile()); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    m_row = new QHBoxLayout;
    m_row->setSpacing(12);
    m_row->addWidget(m_avatar, 0, Qt::AlignTop);
    m_textColumn = new QVBoxLayout;
    m_textColumn->setSpacing(2);
    m_textColumn->addWidget(m_name);
    // A number too wide beside the avatar is drawn smaller rather than cut.
    keepWordsFitting(m_phone, phoneArgs(), 0.5);
    m_textColumn->addWidget(m_phone);
    m_row->addLayout(m_textColumn, 1);
    column->addLayout(m_row);
    column->addWidget(m_edit);
    m_avatar->setMe(m_me);
    // Starts as the opposite of the wanted layout so that placeRole sees a change. With equal
    // values it would return early and the pill, which is in no layout yet, would never be added.
    m_stacked = !useStackedLayout(this);
    placeRole();
    readTexts();
}

void ProfileIdentityCard::setMe(const MeResponseModel &me)
{
    // Coroutines that are waiting read m_me again when they finish, so a record set during an
    // upload is the one their change is applied to.
    m_me = me;
    m_avatar->setMe(me);
    readTexts();
}

QCoro::Task<void> ProfileIdentityCard::pickAvatar()
{
    const Owner owner(this);
    const bool hasAvatar = m_me.avatarUrl.has_value() || m_me.avatarSampleId.has_value();
    const std::optional<qint64> selected = m_me.avatarSampleId;
    // The sheet gets copies of the two values, so a setMe while it is open does not alter what it
    // was opened with.
    VornaSheetBuilder builder = [hasAvatar, selected](VornaSheet &sheet) {
        return new AvatarPickerSheet(hasAvatar, selected, &sheet);
    };
    const std::optional<AvatarChoice> choice = co_await owner.call(showVornaSheet<AvatarChoice>(
        this, builder, {.shape = VornaSheetShape{.topRadius = 16}, .showDragHandle = true}));
    if (!choice)
        co_return;
    // The order matters: a sample wins over an action, removal is handled next, and what remains
    // of the actions names a picture source. A choice with neither ends here without a change.
    if (choice->sample)
        co_return co_await owner.call(selectSample(*choice->sample));
    if (choice->action == AvatarChoice::Action::remove)
        co_return co_await owner.call(removeAvatar());
    if (choice->action)
        co_await owner.call(pickPictureFile(*choice->action));
}

QCoro::Task<void> ProfileIdentityCard::pickPictureFile(AvatarChoice::Action)
{
    // The desktop offers the file chooser for either source.
    const Owner owner(this);
    const PicturePick pick = co_await owner.call(pickPicture(this, kPictureSide, kPictureQuality));
    if (pick.problem) {
        co_return showSnack(this,
                            *pick.problem == PictureProblem::tooLarge
                                ? l10n::avatarTooLargeMsg(this)
                                : l10n::avatarInvalidTypeMsg(this),
                            SnackType::error);
    }
    // No problem and no picture means there is nothing to send, and a card built without an upload
    // function stops here too, before the busy state begins.
    if (!pick.picture || !m_upload)
        co_return;
    setBusy(true);
    const Outcome<std::optional<QString>> url =
        co_await owner.attempt(asApiFailure(m_upload(*pick.picture)));
    // Cleared before the outcome is looked at, so a failed upload also frees the avatar.
    setBusy(false);
    if (!url)
        co_return showFailure(url.error());
    // The uploaded picture replaces a sample, so the sample id is emptied in the same step. The
    // address itself may be none when the server gives none.
    if (m_onUpdated)
        m_onUpdated(m_me.copyWith({.avatarUrl = *url, .avatarSampleId = std::optional<qint64>()}));
}

QCoro::Task<void> ProfileIdentityCard::selectSample(qint64 n)
{
    const Owner owner(this);
    setBusy(true);
    const MeRepository repository = MeRepository().ownedBy(owner);
    const Outcome<void> sent = co_await owner.attempt(repository.selectSampleAvatar(int(n)));
    setBusy(false);
    if (!sent)
        co_return showFailure(sent.error());
    // The mirror of an upload: the sample id is set and the picture's address emptied, so the
    // record never names both after a choice.
    if (m_onUpdated)
        m_onUpdated(m_me.copyWith({.avatarUrl = std::optional<QString>(), .avatarSampleId = n}));
}

QCoro::Task<void> ProfileIdentityCard::removeAvatar()
{
    const Owner owner(this);
    setBusy(true);
    const MeRepository repository = MeRepository().ownedBy(owner);
    const Outcome<void> sent = co_await owner.attempt(repository.removeAvatar());
    setBusy(false);
    if (!sent)
        co_return showFailure(sent.error());
    // Both sources are emptied, since either one alone would still count as an avatar in
    // pickAvatar.
    if (m_onUpdated)
        m_onUpdated(m_me.copyWith(
            {.avatarUrl = std::optional<QString>(), .avatarSampleId = std::optional<qint64>()}));
}

QCoro::Task<void> ProfileIdentityCard::openEditProfile()
{
    const Owner owner(this);
    const MeResponseModel me = m_me;
    // A QPointer turns null if the navigator is destroyed while the sheet is open, where a plain
    // pointer would dangle.
    const QPointer<VornaNavigator> navigator = VornaNavigator::of(this);
    VornaSheetBuilder builder = [me, navigator](VornaSheet &sheet) {
        return new EditProfileBottomSheet(me, navigator, &sheet);
    };
    const std::optional<MeResponseModel> updated =
        co_await owner.call(showVornaSheet<MeResponseModel>(
            this, builder,
            {.isScrollControlled = true, .shape = VornaSheetShape{}, .showDragHandle = true}));
    // A sheet closed without a result leaves the record as it was.
    if (updated && m_onUpdated)
        m_onUpdated(*updated);
}

void ProfileIdentityCard::showFailure(const ApiException &error)
{
    showSnack(this, messageCode(error.code(), this), SnackType::error);
}

void ProfileIdentityCard::setBusy(bool busy)
{
    m_busy = busy;
    m_avatar->setBusy(busy);
}

bool ProfileIdentityCard::nameAndPhoneFitBesideRole(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    // What is left for the texts once the margins, the avatar, the pill and the two gaps of the
    // row are taken off. At width 360 with an avatar of 52 and a pill of 70 that is 360 - 32 - 52
    // - 70 - 24 = 182. The sum does not depend on where the pill stands now, so moving it cannot
    // flip the answer back.
    const int texts = width - margins.left() - margins.right() - m_avatar->sizeHint().width() -
                      m_role->sizeHint().width() - 2 * m_row->spacing();
    // The phone at its full size: beside the pill it would be drawn smaller.
    const TextStyle phone = phoneArgs().style(theme());
    // Rounded up with one pixel to spare: an advance of 98.2 counts as 100.
    const int phoneWidth = qCeil(QFontMetricsF(fontOf(phone)).horizontalAdvance(m_me.phone)) + 1;
    return std::max(m_name->wholeWidth(), phoneWidth) <= texts;
}

// Until the card has been given a size, width() is only Qt's default and says nothing about the
// fit, so only useStackedLayout decides then.
void ProfileIdentityCard::placeRole()
{
    // Under the phone too while the name's words or the phone would be cut beside it.
    const bool stacked = useStackedLayout(this) ||
                         (testAttribute(Qt::WA_Resized) && !nameAndPhoneFitBesideRole(width()));
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    // Taken out of both layouts because only one holds it, and removing from the other does
    // nothing. The widget itself stays alive and keeps its parent.
    m_row->removeWidget(m_role);
    m_textColumn->removeWidget(m_role);
    if (stacked)
        m_textColumn->addWidget(m_role, 0, Qt::AlignLeft);
    else
        m_row->addWidget(m_role, 0, Qt::AlignTop);
}

void ProfileIdentityCard::readTexts()
{
    // Without a name the phone number stands in both lines.
    m_name->setText(m_me.name.isEmpty() ? m_me.phone : m_me.name);
    m_phone->setText(m_me.phone);
    // A status that names no known role counts as a customer. It is read only when this method
    // runs, so a changed status shows at the next setMe or language change.
    const UserType role = userTypeFromString(m_profile.status()).value_or(UserType::customer);
    m_role->setText(roleLabel(this, role));
    m_avatar->setAccessibleName(l10n::buildingPhotoChange(this));
    m_edit->setLabel(l10n::profEditBtn(this));
    // Last, because the fit is measured from the name, phone and pill texts set above.
    placeRole();
}

void ProfileIdentityCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

void ProfileIdentityCard::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // Fonts and the stacked layout are looked up again, since a fit measured under the old
    // appearance may no longer hold.
    placeRole();
}

void ProfileIdentityCard::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Height plays no part in the fit, and moving the pill can itself change the card's height.
    if (event->oldSize().width() != event->size().width())
        placeRole();
}

void ProfileIdentityCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    painter.setPen(Qt::NoPen);
    // The same colour onBrand computes the text contrast against; another fill here would break
    // that match.
    painter.setBrush(colors.primary);
    painter.drawRoundedRect(QRectF(rect()), kIdentityRadius, kIdentityRadius);
}

}  // namespace vorna
