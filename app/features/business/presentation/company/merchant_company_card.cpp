/*
 * Shows a dealer's company texts and logo and lets them be edited and saved. load() fetches the
 * profile, fill() copies it into the fields, and sync() derives what is enabled, visible or busy
 * from the member flags, so a changed flag needs a sync() to be seen. Text saves go through
 * m_saveIntent and logo changes through m_logoIntent, each as a small write struct that says what
 * is sent and how. The save and remove writes can also read the profile back to find out whether
 * they took effect.
 */
#include "merchant_company_card.h"

#include "core/bloc/owner.h"
#include "core/format/form_validator.h"
#include "core/frame/image_builder.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/openers/picture_picker.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "core/network/message_code.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCompanyLogoSide = 56;
constexpr int kCompanyLogoRadius = 12;
constexpr int kCompanyLogoFlame = 24;

using LogoAction = CompanyLogoSheet::Action;

using Details = DealerProfileRepository::Details;

// Narrows a profile to the editable texts, so that the same form serves for filling the fields and
// for comparing a stored profile with a sent one.
Details detailsOf(const DealerProfileModel &profile)
{
    return {.displayName = profile.displayName,
            .description = profile.description,
            .contactPhone = profile.contactPhone,
            .email = profile.email,
            .website = profile.website,
            .addressText = profile.addressText,
            .inHouseRules = profile.inHouseRules};
}

// An exact comparison: a different case or one extra space counts as a difference. A text added to
// Details has to be added here too, or readBack() would confirm a save without checking it.
bool sameDetails(const Details &a, const Details &b)
{
    return a.displayName == b.displayName && a.description == b.description &&
           a.contactPhone == b.contactPhone && a.email == b.email && a.website == b.website &&
           a.addressText == b.addressText && a.inHouseRules == b.inHouseRules;
}

// The seven texts as typed; a lost answer is settled by reading the profile back.
struct CompanySaveWrite final
{
    using Value = DealerProfileModel;

    DealerProfileRepository repository;
    QString dealerId;
    Details details;

    // Identifies the content of this save as one string. The separator U+001F keeps the field
    // borders visible: "ab", "c" and "a", "bc" would both join to "abc" without it, but differ
    // with it.
    QString figures() const
    {
        return QStringList{details.displayName, details.description, details.contactPhone,
                           details.email, details.website, details.addressText,
                           details.inHouseRules}
            .join(u'\x1f');
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<DealerProfileModel> send(WriteAttempt) const
    {
        return repository.update(dealerId, details);
    }
    // Confirms the save only if all texts in a freshly read profile equal the ones sent; nullopt
    // means that this could not be confirmed. The wanted texts are copied first, so after the wait
    // only locals of the coroutine are used.
    QCoro::Task<std::optional<DealerProfileModel>> readBack(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository.fresh();
        const Details wanted = details;
        const DealerProfileModel profile = co_await profiles.fetch(dealerId);
        if (sameDetails(detailsOf(profile), wanted))
            co_return profile;
        co_return std::nullopt;
    }
};

// The picked file, sent as the logo.
struct LogoUploadWrite final
{
    using Value = std::optional<QString>;

    DealerProfileRepository repository;
    QString dealerId;
    QString path;

    // The prefix keeps an upload apart from a removal, as both run through m_logoIntent. A file at
    // /tmp/a.png gives "upload:/tmp/a.png", a removal just "remove".
    QString figures() const { return QStringLiteral("upload:") + path; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<std::optional<QString>> send(WriteAttempt) const
    {
        return repository.uploadLogo(dealerId, path);
    }
};

// Takes the logo off the profile. The value carries no data beyond the fact that the removal went
// through, hence a plain bool.
struct LogoRemoveWrite final
{
    using Value = bool;

    DealerProfileRepository repository;
    QString dealerId;

    QString figures() const { return QStringLiteral("remove"); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository;
        co_await profiles.removeLogo(dealerId);
        co_return true;
    }
    // A profile without a logo address, or with an empty one, proves the removal. A remaining
    // address yields nullopt rather than false, since it confirms nothing.
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const DealerProfileRepository profiles = repository.fresh();
        const DealerProfileModel profile = co_await profiles.fetch(dealerId);
        if (!profile.logoUrl || profile.logoUrl->isEmpty())
            co_return true;
        co_return std::nullopt;
    }
};

// One row of the table from which the constructor builds the text fields. Label and hint are keys
// rather than finished texts, so they can be read again when the language changes.
struct FieldLook
{
    TextKey label;
    TextKey hint;
    KeyboardType keyboard;
    bool multiLine;
};

// The website may be left out: blank text, including spaces only, passes without reaching
// urlValidator. Other text is trimmed for the check alone; the field keeps what was typed.
std::optional<QString> optionalUrl(const QWidget *context, const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return urlValidator(context, text.trimmed());
}

}  // namespace

// Builds the form once; later changes go through sync(), fill() and showLogo(). Members are
// initialised in the order the class declares them, not the order written here, so m_logoTile has
// to be declared before m_logoBox, which takes it as parent.
MerchantCompanyCard::MerchantCompanyCard(QString dealerId, QWidget *parent)
    : QWidget(parent)
    , m_dealerId(std::move(dealerId))
    , m_switch(new CusAdaptiveSwitch(false, [this](bool on) { setEditing(on); }, true))
    , m_logoTile(new KitPressable([this] { launch(pickLogo()); }))
    , m_logoBox(new QGridLayout(m_logoTile))
    , m_logoFlame(new IgnitingFlame(kCompanyLogoFlame))
    , m_logoBadge(new KitGlyph({QStringLiteral("edit")}, 14, ColorRole::primaryOnSurface))
    , m_save(new CusButton({.labelKey = &l10n::updateCompanyInfo,
                            .onPressed = [this] { launch(save()); }}))
    , m_status(new SaveStatusBar({.onRetry = [this] { launch(save()); }}))
{
    // The rows follow the field indices that save() uses, such as name and phone. The validators
    // below and the texts in fill() use the same order, so a new or moved field has to change in
    // all of these places.
    const FieldLook looks[fieldCount] = {
        {&l10n::companyName, &l10n::enterCompanyName, KeyboardType::name, false},
        {&l10n::companyDescription, &l10n::enterCompanyDescription, KeyboardType::multiline, true},
        {&l10n::companyPhoneNumber, &l10n::enterCompanyPhoneNumber, KeyboardType::number, false},
        {&l10n::companyEmail, &l10n::enterCompanyEmail, KeyboardType::emailAddress, false},
        {&l10n::companyWebsite, &l10n::enterCompanyWebsite, KeyboardType::text, false},
        {&l10n::companyAddress, &l10n::enterCompanyAddress, KeyboardType::text, false},
        {&l10n::companyInHouseRules, &l10n::enterCompanyInHouseRules, KeyboardType::multiline,
         true}};
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->addWidget(new KitText({.key = &l10n::updateYourCompanyDetails,
                                 .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}),
                    1);
    head->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(head);

    m_logoTile->setFixedSize(kCompanyLogoSide, kCompanyLogoSide);
    m_logoBox->setContentsMargins(0, 0, 0, 0);
    // The flame, the badge and the logo itself share cell 0, 0, which lays them over each other
    // instead of side by side.
    m_logoBox->addWidget(m_logoFlame, 0, 0, Qt::AlignCenter);
    m_logoBox->addWidget(m_logoBadge, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    followLanguage(m_logoTile, [this] { m_logoTile->setAccessibleName(l10n::changeLogo(m_logoTile)); });
    auto *logoRow = new QHBoxLayout;
    logoRow->setSpacing(12);
    logoRow->addWidget(m_logoTile);
    logoRow->addWidget(new KitText({.key = &l10n::businessLogoTitle,
                                    .style = [](const VornaTheme &t) { return smSemibold(t.textPrimary); }}),
                       1, Qt::AlignVCenter);
    column->addLayout(logoRow);

    // An empty entry leaves its field without a check: description, address and in-house rules
    // accept whatever is typed.
    const auto validators = std::array<CusTextForm::Validator, fieldCount>{
        [this](const QString &t) { return nameValidator(this, t); },
        {},
        [this](const QString &t) { return phoneValidator(this, t); },
        [this](const QString &t) { return emailValidator(this, t); },
        [this](const QString &t) { return optionalUrl(this, t); },
        {},
        {}};
    for (int i = 0; i < fieldCount; ++i) {
        const FieldLook &look = looks[i];
        auto *field = new CusTextForm({.enabled = false,
                                       .keyboardType = look.keyboard,
                                       .maxLines = look.multiLine ? std::nullopt
                                                                  : std::optional<int>(1),
                                       .validator = validators[size_t(i)],
                                       .textColor = ColorRole::textPrimary});
        // look is captured by value, which copies the row itself. The looks array ends with the
        // constructor, while this callback can run again at a later language change.
        followLanguage(field, [field, look] {
            field->setLabel(look.label.read(field).value_or(QString()));
            field->setHint(look.hint.read(field).value_or(QString()));
        });
        m_fields[size_t(i)] = field;
        column->addWidget(field);
    }
    followLanguage(m_save, [this] { m_save->setToolTip(l10n::updateCompanyInfoHint(m_save)); });
    column->addWidget(m_save);
    column->addWidget(m_status);

    auto *box = new RoundedPanel({.radius = 16, .fill = [](const VornaTheme &t) { return t.primaryTint; }});
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(form);
    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(load()); },
                                     .child = box,
                                     .errorIcon = {QStringLiteral("error_outline")}});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_readState);
    // These calls come last because they use widgets built above: sync() reaches into m_readState,
    // the fields and the status bar, and load() calls sync() before it waits for the profile.
    showLogo();
    sync();
    launch(load());
}

// Fetches the profile for the first display and for Retry. The flag and the old error are changed
// before the wait, so the sync() there already shows the loading state. A failure is kept as an
// error only while no profile is held; otherwise the card goes on showing the one it has.
QCoro::Task<void> MerchantCompanyCard::load()
{
    const Owner owner(this);
    m_loading = true;
    m_loadError.reset();
    sync();
    const DealerProfileRepository reads = m_repository.ownedBy(owner);
    QCoro::Task<DealerProfileModel> fetching = asApiFailure(reads.fetch(m_dealerId));
    auto profile = co_await owner.attempt(std::move(fetching));
    m_loading = false;
    if (profile)
        fill(*profile);
    else if (!m_profile)
        m_loadError = profile.error().code();
    sync();
}

// Takes over a profile from a load or a successful save. It overwrites the text in the fields, so
// anything typed but not saved is replaced by the profile's values.
void MerchantCompanyCard::fill(const DealerProfileModel &profile)
{
    m_profile = profile;
    const Details details = detailsOf(profile);
    const QString texts[fieldCount] = {details.displayName, details.description,
                                       details.contactPhone, details.email, details.website,
                                       details.addressText, details.inHouseRules};
    for (int i = 0; i < fieldCount; ++i)
        m_fields[size_t(i)]->setText(texts[i]);
    // An empty address is turned into nullopt, so m_logoUrl having a value means there is a logo
    // to show. showLogo() and pickLogo() rely on that.
    m_logoUrl = profile.logoUrl && !profile.logoUrl->isEmpty() ? profile.logoUrl : std::nullopt;
    showLogo();
}

// Editing needs a loaded profile. If the switch is turned on too early, m_editing stays false and
// sync() sets the switch back to off.
void MerchantCompanyCard::setEditing(bool editing)
{
    m_editing = editing && loaded();
    sync();
}

// Brings the widgets in line with the flags and changes no flag itself, so it can be called after
// any change and more than once.
void MerchantCompanyCard::sync()
{
    // Loading and error cover the form only until a profile is there; a later load leaves the
    // fields in view.
    m_readState->setLoading(m_loading && !loaded());
    m_readState->setError(m_loadError && !loaded()
                              ? std::optional(messageCode(*m_loadError, this))
                              : std::nullopt);
    m_switch->setDisabled(!loaded());
    // Written only on a difference, because sync() also runs from the switch's own callback
    // through setEditing().
    if (m_switch->value() != m_editing)
        m_switch->setValue(m_editing);
    for (CusTextForm *field : m_fields)
        field->setEnabled(m_editing);
    m_save->setVisible(m_editing);
    m_logoTile->setTapEnabled(m_editing && !m_logoBusy);
    m_logoFlame->setVisible(m_logoBusy);
    m_logoBadge->setVisible(m_editing && !m_logoBusy);
    // Starts from the bar's present arguments and replaces only the status, so the retry callback
    // and a message set by save() are kept.
    SaveStatusBar::Args status = m_status->args();
    status.status = m_saveStatus;
    m_status->setArgs(std::move(status));
}

// Replaces the widget in the logo tile with the picture or, without one, a shop front. The old one
// is hidden at once because deleteLater() removes it only when control is back in the event loop.
void MerchantCompanyCard::showLogo()
{
    if (m_logoContent) {
        m_logoContent->hide();
        m_logoContent->deleteLater();
    }
    auto *shopFront = new KitGlyph({QStringLiteral("storefront")}, 28, ColorRole::primaryOnSurface);
    if (m_logoUrl) {
        m_logoContent = new ImageBuilder({.url = *m_logoUrl,
                                          .width = qreal(kCompanyLogoSide),
                                          .height = qreal(kCompanyLogoSide),
                                          .fit = ImageFit::cover,
                                          .borderRadius = qreal(kCompanyLogoRadius),
                                          .errorWidget = new QWidget});
        // The glyph has no parent yet and is not going into the layout, so nothing else would
        // delete it.
        delete shopFront;
    } else {
        m_logoContent = shopFront;
    }
    m_logoBox->addWidget(m_logoContent, 0, 0, Qt::AlignCenter);
    // A newly added child is stacked above its older siblings, so without raising these two the
    // logo would cover the flame and the badge.
    m_logoFlame->raise();
    m_logoBadge->raise();
}

// Reached from the button and from the status bar's Retry. It checks the fields, sends their
// current texts as one write, and then either closes editing with the returned profile or leaves
// the form open with an error. m_saving turns away a second call while the first is waiting.
QCoro::Task<void> MerchantCompanyCard::save()
{
    const Owner owner(this);
    if (!loaded() || m_saving)
        co_return;
    bool valid = true;
    // validate() stands before && so that it runs for each field. With the operands swapped, an
    // invalid name would skip the check of the phone and the fields after it.
    for (CusTextForm *field : m_fields)
        valid = field->validate() && valid;
    if (!valid)
        co_return;
    // The texts are copied here, so the write holds what was in the fields at this moment,
    // whatever happens to them while it runs.
    CompanySaveWrite write{.repository = m_repository,
                           .dealerId = m_dealerId,
                           .details = {.displayName = m_fields[name]->text(),
                                       .description = m_fields[description]->text(),
                                       .contactPhone = m_fields[phone]->text(),
                                       .email = m_fields[email]->text(),
                                       .website = m_fields[website]->text(),
                                       .addressText = m_fields[address]->text(),
                                       .inHouseRules = m_fields[rules]->text()}};
    m_saving = true;
    m_saveStatus = SaveStatus::saving;
    sync();
    const WriteResult<DealerProfileModel> result = co_await m_saveIntent.run(owner, std::move(write));
    m_saving = false;
    if (result.end == WriteEnd::busy)
        co_return;
    // The profile that came back goes into the fields, not the typed text, so the form shows the
    // values the write ended with.
    if (result.written()) {
        fill(*result.value);
        m_editing = false;
        m_saveStatus = SaveStatus::idle;
        sync();
        co_return;
    }
    // m_editing stays on and the fields are not refilled, so the typed texts remain and Retry
    // sends what they then hold.
    m_saveStatus = SaveStatus::failed;
    // The message is set before sync(), which copies the arguments again and adds the failed
    // status to them.
    SaveStatusBar::Args status = m_status->args();
    status.message = result.end == WriteEnd::refused ? QString() : messageCode(result.code(), this);
    m_status->setArgs(std::move(status));
    sync();
    co_await owner.call(VornaHaptics::refuseSequence());
}

// Offers the gallery, and removal only if there is a logo. The gallery row is the last one without
// a logo; with one, the remove row takes that place. The chosen action closes the sheet and
// becomes the result pickLogo() waits for. The taps hold the sheet by reference, so it has to
// outlive this body.
CompanyLogoSheet::CompanyLogoSheet(bool hasLogo, VornaSheet &sheet)
    : VornaSheetBody({.spacing = 0})
{
    column()->addWidget(new VornaGroupedTile(
        {.icon = {QStringLiteral("photo_library")},
         .title = hasLogo ? l10n::buildingPhotoChange(&sheet) : l10n::chooseFromGallery(&sheet),
         .onTap = [&sheet] { sheet.closeSheet(Action::gallery); },
         .isLast = !hasLogo}));
    if (hasLogo) {
        column()->addWidget(new VornaGroupedTile({.icon = {QStringLiteral("delete")},
                                                  .title = l10n::buildingPhotoRemove(&sheet),
                                                  .onTap = [&sheet] {
                                                      sheet.closeSheet(Action::remove);
                                                  },
                                                  .isLast = true}));
    }
}

// Runs the steps of a logo change in order: choose an action, pick a picture if needed, then
// upload or remove. It starts only while editing and with no other logo change running, and ends
// quietly when the sheet gives no action.
QCoro::Task<void> MerchantCompanyCard::pickLogo()
{
    const Owner owner(this);
    if (!m_editing || m_logoBusy)
        co_return;
    const bool hasLogo = m_logoUrl.has_value();
    const VornaSheetBuilder builder = [hasLogo](VornaSheet &sheet) {
        return new CompanyLogoSheet(hasLogo, sheet);
    };
    const std::optional<LogoAction> action =
        co_await owner.call(showVornaSheet<LogoAction>(this, builder));
    if (!action)
        co_return;
    if (*action == LogoAction::remove) {
        co_await owner.call(removeLogo());
        co_return;
    }
    const PicturePick pick =
        co_await owner.call(pickPicture(this, kLogoMaxSide, kLogoQuality));
    // A problem while picking is reported, whereas a missing picture without a problem simply ends
    // the flow.
    if (pick.problem) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    if (!pick.picture)
        co_return;
    // The temporary file lives as long as the picture.
    const PickedPicture picture = *pick.picture;
    // Awaited instead of launched on its own: picture lives in this coroutine, so its file has to
    // last until the upload is over.
    co_await owner.call(uploadLogo(picture.path()));
}

// Sends the file and shows the logo address that comes back. m_logoBusy is raised before the write
// and lowered on either outcome; the sync() after each change shows or hides the flame and blocks
// taps on the tile meanwhile.
QCoro::Task<void> MerchantCompanyCard::uploadLogo(QString path)
{
    const Owner owner(this);
    m_logoBusy = true;
    sync();
    LogoUploadWrite write{.repository = m_repository, .dealerId = m_dealerId, .path = std::move(path)};
    const WriteResult<std::optional<QString>> result =
        co_await m_logoIntent.run(owner, std::move(write));
    m_logoBusy = false;
    if (result.written()) {
        // The value is itself an optional, so there are two steps: no address and an empty address
        // both become nullopt, and showLogo() then draws the shop front.
        m_logoUrl = *result.value && !(*result.value)->isEmpty() ? *result.value : std::nullopt;
        showLogo();
        sync();
        co_return;
    }
    m_logoIntent.drop();
    sync();
    showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    co_await owner.call(VornaHaptics::refuseSequence());
}

// Follows the same busy pattern as uploadLogo(). The address is cleared only once the removal is
// confirmed, so after a failure the present logo stays in the tile and a snack tells of it.
QCoro::Task<void> MerchantCompanyCard::removeLogo()
{
    const Owner owner(this);
    m_logoBusy = true;
    sync();
    LogoRemoveWrite write{.repository = m_repository, .dealerId = m_dealerId};
    const WriteResult<bool> result = co_await m_logoIntent.run(owner, std::move(write));
    m_logoBusy = false;
    if (result.written()) {
        m_logoUrl.reset();
        showLogo();
    } else {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    }
    sync();
}

}  // namespace vorna
