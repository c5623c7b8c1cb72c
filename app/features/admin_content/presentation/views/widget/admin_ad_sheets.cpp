/*
 * Holds two bottom sheets for ads: one shows an ad with its figures and switches it on or off, the
 * other collects a new ad with its pictures. Both send their writes through the page's cubit,
 * close with true once written, and otherwise stay open. They share one online flag whose change
 * signal enables or disables their buttons. In the new-ad sheet, pictures are uploaded first and
 * only their URLs are kept, so create() sends text alone. Its event filter stands between the user
 * and closing while the form is filled.
 */
#include "admin_ad_sheets.h"

#include "admin_banner_picture.h"
#include "admin_content_form.h"
#include "admin_filter_dropdown.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/image_builder.h"
#include "core/network/api_exception.h"
#include "core/network/message_code.h"
#include "core/openers/picture_picker.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Keeps its own copy of the placement, so the label can be read again long after the caller's
// string is gone.
TextKey placementKey(const QString &placement)
{
    return [placement](const QWidget *c) { return adminAdPlacementLabel(c, placement); };
}

QString adPlacementWeightLine(const QWidget *context, const AdminAdModel &ad)
{
    return l10n::adminAdPlacementWeight(context, adminAdPlacementLabel(context, ad.placement),
                                        formatNumberBasedOnLocale(context, ad.weight));
}

}  // namespace

void AdminAdsOnline::set(bool online)
{
    // Repeated reports of the same value stop here, so listeners run only on a real change.
    if (online == m_online)
        return;
    // Stored before the signal goes out, because AdminNewAdSheet::showState() ignores the signal's
    // value and reads online() instead.
    m_online = online;
    Q_EMIT changed(online);
}

QString adminAdPlacementLabel(const QWidget *context, const QString &placement)
{
    if (placement == QLatin1String("home_banner"))
        return l10n::adPlaceHome(context);
    if (placement == QLatin1String("order_success"))
        return l10n::adPlaceOrderSuccess(context);
    if (placement == QLatin1String("history_inline"))
        return l10n::adPlaceHistory(context);
    if (placement == QLatin1String("splash"))
        return l10n::adPlaceSplash(context);
    // A placement without a label is shown as its raw value rather than as an empty text.
    return placement;
}

// Takes the ad by value, so the sheet keeps its figures even if the list is read again. The cubit
// and the sheet are held by reference and must outlive this body.
AdminAdDetailSheet::AdminAdDetailSheet(AdminAdModel ad, AdminAdsCubit &cubit,
                                       AdminAdsOnline &online, VornaSheet &sheet)
    : VornaSheetBody({}, &sheet)
    , m_ad(std::move(ad))
    , m_cubit(cubit)
    , m_sheet(sheet)
{
    QVBoxLayout *column = this->column();
    auto *banner = new ImageBuilder({.url = m_ad.imageUrl, .fit = ImageFit::contain});
    banner->setMinimumHeight(120);
    column->addWidget(banner);
    QString title = m_ad.title;
    // An inactive ad titled "Sale" reads "Sale · " and the word for inactive; an active one shows
    // the title alone. The key form lets that word follow the language.
    auto *heading = new KitText(
        {.key = [this, title](const QWidget *c) -> QString {
             return m_ad.isActive ? title : title + u" · " + l10n::adminAdInactive(c);
         },
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}});
    column->addWidget(heading);
    const AdminAdModel shown = m_ad;
    column->addWidget(new KitText(
        {.key = [shown](const QWidget *c) { return adPlacementWeightLine(c, shown); },
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    // Blank parts are dropped before joining, so no separator stands alone: a blank name with the
    // phone "98" gives "98", and with both blank no line is added.
    QStringList who;
    for (const QString &part : {m_ad.advertiserName.trimmed(), m_ad.contactPhone.trimmed()}) {
        if (!part.isEmpty())
            who << part;
    }
    if (!who.isEmpty())
        column->addWidget(new KitText({.text = who.join(u" · "),
                                       .style = TextLook{TextStyleName::smRegular,
                                                         ColorRole::textSecondary}}));
    auto *stats = new QHBoxLayout;
    // Adds one column with a caption above its number. Each column gets stretch 1, so they share
    // the width equally; a label without text becomes an empty caption.
    const auto stat = [stats](TextKey label, qint64 value) {
        auto *box = new QVBoxLayout;
        box->addWidget(new KitText(
            {.key = [label](const QWidget *c) { return label.read(c).value_or(QString()).toUpper(); },
             .style = TextLook{TextStyleName::xsMedium, ColorRole::textSecondary}}));
        box->addWidget(new KitText(
            {.key = [value](const QWidget *c) { return formatNumberBasedOnLocale(c, value); },
             .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
        stats->addLayout(box, 1);
    };
    stat(&l10n::adminAdImpressionsLbl, m_ad.impressions);
    stat(&l10n::adminAdClicksLbl, m_ad.clicks);
    column->addLayout(stats);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->hide();
    column->addWidget(m_error);
    // The label names the action, so it is the opposite of the ad's present state. It is chosen
    // once, since a successful switch closes the sheet.
    m_toggle = new CusButton(
        {.labelKey = m_ad.isActive ? TextKey(&l10n::adminAdDeactivateBtn)
                                   : TextKey(&l10n::adminAdActivateBtn),
         .outlined = m_ad.isActive,
         .onPressed = [this] { launch(toggle()); }});
    actions()->addWidget(m_toggle);
    // The signal reports changes only, so the current value has to be applied once by hand below.
    connect(&online, &AdminAdsOnline::changed, this, [this](bool now) { showOnline(now); });
    showOnline(online.online());
}

void AdminAdDetailSheet::showOnline(bool online)
{
    // Works on a copy of the present arguments, so label, callback and busy mark survive a change
    // of the online flag.
    CusButton::Args args = m_toggle->args();
    args.disabled = !online;
    m_toggle->setArgs(std::move(args));
}

QCoro::Task<void> AdminAdDetailSheet::toggle()
{
    const Owner owner(this);
    // Takes away the message of an earlier attempt before the new one starts.
    m_error->hide();
    CusButton::Args busy = m_toggle->args();
    busy.busy = true;
    m_toggle->setArgs(std::move(busy));
    // Asks for the opposite of the ad as it was when opened. `m_ad` itself is not changed, so
    // after a failure a second press asks for the same thing.
    QCoro::Task<WriteResult<bool>> switching = m_cubit.setActive(m_ad.id, !m_ad.isActive);
    const WriteResult<bool> result = co_await owner.call(std::move(switching));
    // Read anew after the wait instead of reusing the earlier copy: showOnline() may have changed
    // `disabled` meanwhile, and an old copy would undo that.
    CusButton::Args idle = m_toggle->args();
    idle.busy = false;
    m_toggle->setArgs(std::move(idle));
    // Another write was in the way: the sheet stays open, without an error, and can be used again.
    if (result.end == WriteEnd::busy)
        co_return;
    if (result.written()) {
        m_sheet.closeSheet(true);
        co_return;
    }
    m_error->setText(messageCode(result.code(), this));
    m_error->show();
}

AdminNewAdSheet::AdminNewAdSheet(AdminAdsCubit &cubit, AdminAdsOnline &online, VornaSheet &sheet)
    : VornaSheetBody({}, &sheet)
    , m_cubit(cubit)
    , m_online(online)
    , m_sheet(sheet)
    , m_more(new QWidget)
{
    // Typing in a field removes the message below the form, which may no longer apply.
    const auto clearError = [this](const QString &) { setError(QString()); };
    QVBoxLayout *column = this->column();
    column->addWidget(new KitText({.key = &l10n::adminAdNewHeader,
                                   .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    m_title = adminContentField(&l10n::adminRewardVideoTitleLbl, KeyboardType::text, 1, clearError);
    m_titleNe = adminContentField(&l10n::adminRewardVideoTitleNeLbl, KeyboardType::text, 1, clearError);
    column->addWidget(m_title);
    column->addWidget(m_titleNe);
    std::vector<AdminFilterDropdown::Option> placements;
    for (const QString &placement : adminAdPlacements())
        placements.push_back({placement, placementKey(placement)});
    // No change callback is given, because create() reads the chosen value when it needs it and
    // deals with an empty one.
    m_placement = new AdminFilterDropdown(&l10n::adminAdPlacementLbl, {}, std::move(placements), {});
    column->addWidget(m_placement);
    m_weight = adminContentField(&l10n::adminAdWeightLbl, KeyboardType::number, 1, clearError);
    // An untouched weight is sent as 1.
    m_weight->setText(QStringLiteral("1"));
    column->addWidget(m_weight);

    auto *slotRow = new QHBoxLayout;
    slotRow->setSpacing(Spacing::s12);
    // Builds one picture slot. The last parameter is a reference to the member pointer, so the
    // call also stores the caption line that showState() later rewrites; `english` is copied into
    // the press callback.
    const auto slot = [this, slotRow](TextKey caption, bool english, KitText *&text) {
        auto *box = new KitPressable([this, english] { launch(upload(english)); });
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
        inner->addWidget(new KitText({.key = caption,
                                      .style = TextLook{TextStyleName::smSemibold,
                                                        ColorRole::textPrimary}}));
        text = new KitText({.key = &l10n::adminAdImageTap,
                            .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        inner->addWidget(text);
        // The slot is read out as one control, its caption followed by the tap hint, and is set
        // again when the language changes.
        followLanguage(box, [box, caption] {
            box->setAccessibleName(caption.read(box).value_or(QString()) + u", "
                                   + l10n::adminAdImageTap(box));
        });
        slotRow->addWidget(box, 1);
        return box;
    };
    m_slotEn = slot(&l10n::adminAdImageEn, true, m_slotEnText);
    m_slotNe = slot(&l10n::adminAdImageNe, false, m_slotNeText);
    column->addLayout(slotRow);

    auto *moreToggle = new KitPressable([this] { m_more->setVisible(!m_more->isVisible()); });
    auto *moreRow = new QHBoxLayout(moreToggle);
    moreRow->setContentsMargins(0, Spacing::s4, 0, Spacing::s4);
    moreRow->addWidget(new KitText({.key = &l10n::adminAdMoreLbl,
                                    .style = TextLook{TextStyleName::smSemibold,
                                                      ColorRole::primaryOnSurface}}));
    followLanguage(moreToggle, [moreToggle] {
        moreToggle->setAccessibleName(l10n::adminAdMoreLbl(moreToggle));
    });
    column->addWidget(moreToggle);
    auto *moreColumn = new QVBoxLayout(m_more);
    moreColumn->setContentsMargins(0, 0, 0, 0);
    moreColumn->setSpacing(Spacing::s12);
    m_advertiser =
        adminContentField(&l10n::adminAdAdvertiserNameLbl, KeyboardType::text, 1, clearError);
    m_phone = adminContentField(&l10n::adminAdContactPhoneLbl, KeyboardType::phone, 1, clearError);
    m_link = adminContentField(&l10n::adminAdLinkLbl, KeyboardType::text, 1, clearError);
    for (CusTextForm *field : {m_advertiser, m_phone, m_link})
        moreColumn->addWidget(field);
    // Folded at first, but only out of sight: isFilled() and create() read these fields whether
    // shown or not.
    m_more->hide();
    column->addWidget(m_more);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->hide();
    column->addWidget(m_error);
    m_create = new CusButton(
        {.labelKey = &l10n::adminAdCreateBtn, .onPressed = [this] { launch(create()); }});
    actions()->addWidget(m_create);
    // The signal's value is not used, since the controls depend on the upload as well; showState()
    // reads both.
    connect(&m_online, &AdminAdsOnline::changed, this, [this](bool) { showState(); });
    // A click on the scrim or Escape asks first when something was typed or uploaded.
    sheet.installEventFilter(this);
    showState();
}

bool AdminNewAdSheet::isFilled() const
{
    // The weight is left out because it starts as "1" and would make an untouched form count as
    // filled. Spaces alone do not count, but one uploaded picture is enough.
    for (CusTextForm *field : {m_title, m_titleNe, m_advertiser, m_phone, m_link}) {
        if (!field->text().trimmed().isEmpty())
            return true;
    }
    return !m_imageEn.isEmpty() || !m_imageNe.isEmpty();
}

bool AdminNewAdSheet::eventFilter(QObject *watched, QEvent *event)
{
    // An empty or already closed form is not guarded: its events go on to the base class and the
    // sheet.
    if (watched == &m_sheet && !m_sheet.isClosed() && isFilled()) {
        // The type is tested first because the cast is valid only for a key event; the mouse cast
        // below relies on `press` in the same way.
        const bool escape = event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
        // Presses on the sheet itself are the scrim's or the drag handle's: a filled sheet is
        // not dragged away, and a click on the scrim asks.
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool scrim = press
            && !m_sheet.panelRect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        // `m_asking` keeps a second Escape or click from opening another question over the first.
        if ((escape || scrim) && !m_asking)
            launch(askDismiss());
        // Held back even when no question is started: a press inside the panel has `scrim` false,
        // so nothing is asked, yet the sheet does not get it and cannot begin a drag. Other events
        // pass.
        if (escape || press)
            return true;
    }
    return VornaSheetBody::eventFilter(watched, event);
}

QCoro::Task<void> AdminNewAdSheet::askDismiss()
{
    const Owner owner(this);
    // Set before the first wait, so the next event already finds it.
    m_asking = true;
    // The `sheet` here is the question's own, not `m_sheet`: a yes closes only the question, with
    // true, and the form is closed further down.
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .yesText = l10n::adminLeaveUnsavedYes(this),
                                             .noText = l10n::adminLeaveUnsavedNo(this),
                                             .title = l10n::adminAdLeaveTitle(this),
                                             .message = l10n::adminAdLeaveBody(this)},
                                            &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    QCoro::Task<std::optional<bool>> asking = showVornaSheet<bool>(this, builder, options);
    const std::optional<bool> leave = co_await owner.call(std::move(asking));
    m_asking = false;
    // An answer without a value counts as staying. The form may have closed while the question was
    // open, for instance after a finished create(), hence the second test. It closes without a
    // value, unlike after a successful create().
    if (leave.value_or(false) && !m_sheet.isClosed())
        m_sheet.closeSheet();
}

void AdminNewAdSheet::setError(const QString &text)
{
    // An empty text hides the line, so the same call shows and clears an error.
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// Sets every control that depends on the online flag, a running upload or the stored URLs, and has
// to be called after any of these changes.
void AdminNewAdSheet::showState()
{
    const bool online = m_online.online();
    // While one picture is uploading both slots are locked, as `m_uploading` has room for a single
    // upload.
    m_slotEn->setTapEnabled(online && m_uploading == 0);
    m_slotNe->setTapEnabled(online && m_uploading == 0);
    const auto slotText = [this](KitText *text, const QString &url, int slot) {
        if (m_uploading == slot)
            text->setArgs({.key = &l10n::writeChecking,
                           .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        else if (!url.isEmpty())
            text->setArgs({.text = url.section(QLatin1Char('/'), -1),
                           .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
        else
            text->setArgs({.key = &l10n::adminAdImageTap,
                           .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    };
    // The numbers 1 and 2 are those upload() puts into `m_uploading`; 0 means none is running. A
    // running upload wins over a stored picture, so replacing one shows the checking text.
    // Otherwise the part after the last slash is shown: "ads/2/sale.jpg" gives "sale.jpg".
    slotText(m_slotEnText, m_imageEn, 1);
    slotText(m_slotNeText, m_imageNe, 2);
    CusButton::Args create = m_create->args();
    // Waits for the upload too, so an ad is not sent while one of its pictures is still on the
    // way.
    create.disabled = !online || m_uploading != 0;
    m_create->setArgs(std::move(create));
}

QCoro::Task<void> AdminNewAdSheet::upload(bool english)
{
    const Owner owner(this);
    // This test and the assignment below run with no wait between them, so two quick taps cannot
    // both start an upload.
    if (m_uploading != 0 || !m_online.online())
        co_return;
    m_uploading = english ? 1 : 2;
    setError(QString());
    showState();
    QCoro::Task<QString> choosing = choosePicture(this);
    const QString path = co_await owner.call(std::move(choosing));
    // An empty path means nothing was chosen and ends without a message; a chosen file that cannot
    // be read gives an error. In both cases an earlier picture keeps its URL.
    std::optional<AdminBannerPicture> banner =
        path.isEmpty() ? std::nullopt : AdminBannerPicture::read(path);
    if (!path.isEmpty() && !banner)
        setError(l10n::adminAdErrImageUnreadable(this));
    if (banner) {
        // A local of this block, so it lives on in the coroutine until the awaited upload has
        // ended.
        const AdminAdsRepository repository;
        QCoro::Task<QString> sending =
            asApiFailure(repository.uploadImage(banner->fileName, std::move(banner->jpeg)));
        // A failed upload arrives as an Outcome rather than an exception, so the lines below still
        // run and release the slots.
        Outcome<QString> url = co_await owner.attempt(std::move(sending));
        // The conditional picks the member itself, not a copy, so the new URL is stored in the
        // slot that was tapped and replaces an earlier one.
        if (url)
            (english ? m_imageEn : m_imageNe) = url.value();
        else
            setError(messageCode(url.error().code(), this));
    }
    // Nothing chosen, unreadable, failed and uploaded all meet here; without this reset both slots
    // and the create button would stay locked.
    m_uploading = 0;
    showState();
}

QCoro::Task<void> AdminNewAdSheet::create()
{
    const Owner owner(this);
    // The busy mark doubles as the lock against a second press while the first write is running.
    if (m_create->args().busy)
        co_return;
    // The checks stop at the first failure, so one message shows at a time. Only the first title
    // and the first picture are required; `m_titleNe` and `m_imageNe` may stay empty.
    if (m_title->text().trimmed().isEmpty()) {
        setError(l10n::adminAdErrTitle(this));
        co_return;
    }
    if (m_imageEn.isEmpty()) {
        setError(l10n::adminAdErrImage(this));
        co_return;
    }
    if (!AdminAdTarget::of(m_link->text())) {
        // The link field lies in the folded part, which is opened so that the marked field can be
        // seen.
        m_more->show();
        m_link->setMarkedInvalid(true);
        setError(l10n::adminAdErrLink(this));
        co_return;
    }
    // Typing clears only the message, so the mark from an earlier refusal is removed here, once
    // the link has passed.
    m_link->setMarkedInvalid(false);
    setError(QString());
    bool whole = false;
    // `whole` turns true only if the entire text is an integer that fits: " 3 " gives 3, while an
    // empty text or "1.5" gives false and the draft carries 0.
    const qint64 weight = m_weight->text().trimmed().toLongLong(&whole);
    // Built in one go before the wait, so typing during the write does not alter what is sent.
    // Without a chosen placement the ad goes to "home_banner".
    AdminAdDraft draft{.title = m_title->text().trimmed(),
                       .titleNe = m_titleNe->text().trimmed(),
                       .imageUrl = m_imageEn,
                       .imageUrlNe = m_imageNe,
                       .placement = m_placement->value().isEmpty() ? QStringLiteral("home_banner")
                                                                   : m_placement->value(),
                       .weight = whole ? weight : 0,
                       .advertiserName = m_advertiser->text().trimmed(),
                       .contactPhone = m_phone->text().trimmed(),
                       .link = m_link->text().trimmed()};
    CusButton::Args busy = m_create->args();
    busy.busy = true;
    m_create->setArgs(std::move(busy));
    QCoro::Task<WriteResult<bool>> creating = m_cubit.create(std::move(draft));
    const WriteResult<bool> result = co_await owner.call(std::move(creating));
    // Taken anew after the wait, because showState() may have changed `disabled` while the write
    // was running.
    CusButton::Args idle = m_create->args();
    idle.busy = false;
    m_create->setArgs(std::move(idle));
    if (result.end == WriteEnd::busy)
        co_return;
    // After a failure the fields and uploaded pictures are kept, so the same ad can be sent again.
    if (!result.written()) {
        setError(messageCode(result.code(), this));
        co_return;
    }
    // The form still counts as filled, so the filter goes first: an Escape or click during closing
    // would otherwise ask whether to leave an ad that is already created.
    m_sheet.removeEventFilter(this);
    m_sheet.closeSheet(true);
}

}  // namespace vorna
