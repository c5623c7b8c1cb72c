/*
 * Shows one merchant's record and lets an administrator edit it. Every state of the cubit comes in
 * through follow(), which sets the title, the loading and error views and, when there is a record,
 * rebuilds the sections above and below the service area. The area section is made once and stays
 * in its slot between them. Each edit is a coroutine that takes what it needs from the current
 * record, asks in a dialog or sheet, hands the answer to the cubit and tells the result in a
 * snack. The page's own widgets change only when the cubit's next state arrives.
 */
#include "admin_dealer_detail_page.h"

#include "admin_dealer_dialogs.h"
#include "admin_dealer_parts.h"

#include "features/admin_console/api/dealer_setup_message.h"
#include "features/business/api/offering_edit_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kDealerPageMargin = 0.04;  // of the window's width
constexpr int kDealerScrollMs = 300;

// The margins are zero because the sections sit inside one another; resizeEvent() sets the page's
// margin on the outermost column only.
QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    return column;
}

// Gives true on a yes. A sheet closed without an answer gives an empty optional, and the caller
// treats that like a no. Only suspending, the harmful direction, gets a message body and the
// danger look.
QCoro::Task<std::optional<bool>> askStatusChange(QWidget *context, bool active)
{
    const VornaSheetBuilder builder = [active](VornaSheet &sheet) -> QWidget * {
        DailogueYesNoBottomSheet::Args args{.onYes = [&sheet] { sheet.closeSheet(true); }};
        if (active) {
            args.yesText = l10n::adminDealerConfirmYesSuspend(&sheet);
            args.title = l10n::adminDealerSuspendConfirmTitle(&sheet);
            args.message = l10n::adminDealerSuspendConfirmBody(&sheet);
            args.danger = true;
        } else {
            args.yesText = l10n::adminDealerConfirmYesReactivate(&sheet);
            args.title = l10n::adminDealerReactivateConfirmTitle(&sheet);
        }
        return new DailogueYesNoBottomSheet(std::move(args), &sheet);
    };
    // The builder and the task are both locals of this coroutine, so they live until the sheet has
    // answered.
    QCoro::Task<std::optional<bool>> asking =
        showVornaSheet<bool>(context, builder, {.backgroundColor = ColorRole::transparent});
    co_return co_await std::move(asking);
}

}  // namespace

AdminDealerDetailPage::AdminDealerDetailPage(std::unique_ptr<AdminDealerDetailCubit> cubit,
                                             AreaSectionFactory areaSection, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_makeAreaSection(std::move(areaSection))
    , m_appBar(new VornaAppBar(TextKey(&l10n::adminDealersTitle)))
    , m_body(new QWidget)
    , m_top(new QWidget)
    , m_areaHeading(dealerHeading(&l10n::adminDealerServiceAreaHeader))
    , m_bottom(new QWidget)
{
    // buildTop() and buildBottom() cast these two widgets' layouts back to QVBoxLayout, so the
    // layouts must be the ones made here.
    sectionColumn(m_top);
    sectionColumn(m_bottom);
    m_column = sectionColumn(m_body);
    m_column->addWidget(m_top);
    m_column->addWidget(m_areaHeading);
    // The area has a layout of its own, so emptying the top and bottom sections on each rebuild
    // never touches it.
    m_areaSlot = new QVBoxLayout;
    m_areaSlot->setSpacing(Spacing::s8);
    m_column->addLayout(m_areaSlot);
    m_column->addWidget(m_bottom);
    m_column->addStretch(1);

    QWidget *scrolling = VornaScaffold::scrollingBody(m_body);
    // The scrolling body may be the scroll area itself or a widget around it. If neither is found
    // the pointer stays null, and scrollToArea() then does nothing.
    m_scroll = qobject_cast<QScrollArea *>(scrolling);
    if (!m_scroll)
        m_scroll = scrolling->findChild<QScrollArea *>();
    // Retry goes through the loading state, while a pull to refresh and a reconnect read in place
    // and keep the page on screen.
    m_view = new ReadStateView({.loading = true,
                                .onRetry = [this] { m_cubit->load(); },
                                .child = scrolling,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")},
                                .onRefresh = [this] { return m_cubit->refresh(); }});
    m_connectivity = new ConnectivityWrapper({.onReconnect = [this] { launch(m_cubit->refresh()); }}, m_view);
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Texts already built into the sections do not change with the language by themselves, so the
    // title and the sections are built again from the record at hand. No new read is needed.
    followLanguage(m_body, [this] {
        showTitle();
        if (const AdminDealerModel *shown = dealer())
            showDealer(*shown);
    });
    // Listening starts before load() so that its loading state is seen, and follow() is called
    // once by hand to draw the state the cubit starts in. All widgets it touches have to exist by
    // now.
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    follow();
    m_cubit->load();
}

AdminDealerDetailPage::~AdminDealerDetailPage()
{
    // The subscription goes first, so nothing the cubit does while closing can call follow() on a
    // page being torn down.
    m_subscription = {};
    m_cubit->close();
}

// The record, or null unless the last read succeeded. The pointer leads into the cubit's state and
// is good only until the next one is emitted, so the edit coroutines take their values from it
// before they first wait.
const AdminDealerModel *AdminDealerDetailPage::dealer() const
{
    const AdminDealerDetailState &state = m_cubit->state();
    return state.status == AdminDealerDetailState::Status::loaded && state.dealer ? &*state.dealer : nullptr;
}

void AdminDealerDetailPage::follow()
{
    const AdminDealerDetailState &state = m_cubit->state();
    showTitle();
    m_view->setLoading(state.isLoading());
    m_view->setError(state.status == AdminDealerDetailState::Status::error
                         ? std::optional(messageCode(state.errorCode, this))
                         : std::nullopt);
    // The body is hidden only while loading. A refresh emits no loading state, so the page neither
    // blinks nor loses its place during one.
    m_body->setVisible(!state.isLoading());
    if (const AdminDealerModel *shown = dealer())
        showDealer(*shown);
}

void AdminDealerDetailPage::showTitle()
{
    const AdminDealerModel *shown = dealer();
    m_appBar->setTitle(shown ? shown->displayName : l10n::adminDealersTitle(this));
}

void AdminDealerDetailPage::showDealer(const AdminDealerModel &shown)
{
    // A deleted merchant is still shown, but without buttons: every edit callback below is then
    // left empty.
    const bool editable = !shown.isDeleted();
    buildTop(shown, editable);
    placeAreaSection(shown, editable);
    buildBottom(shown, editable);
}

void AdminDealerDetailPage::buildTop(const AdminDealerModel &shown, bool editable)
{
    // The section is emptied and built anew for each state. The kept pointers are cleared along
    // with it, because some of these widgets are not made again, such as the setup card once setup
    // is complete.
    retireLayoutItems(m_top->layout());
    m_statusButton = nullptr;
    m_setupCard = nullptr;
    m_ownerButton = nullptr;
    m_addressButton = nullptr;
    auto *column = static_cast<QVBoxLayout *>(m_top->layout());

    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s8);
    head->addWidget(new KitText({.text = shown.displayName,
                                 .style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}}),
                    1);
    head->addWidget(new DealerStatusChip(shown.status, shown.isActive()), 0, Qt::AlignVCenter);
    column->addLayout(head);
    column->addWidget(new KitText({.text = shown.code, .style = TextLook{TextStyleName::xsRegular, ColorRole::textMuted}}));

    // A record that carries no readiness counts as having no open steps, so it shows no card and
    // blocks nothing.
    const bool setupOpen = shown.readiness && !shown.readiness->ready;
    if (setupOpen) {
        std::function<void(const QString &)> onStep;
        if (editable)
            onStep = [this](const QString &key) { openStep(key); };
        m_setupCard = new DealerSetupCard(*shown.readiness, shown.waitingCustomers, std::move(onStep), m_top);
        column->addWidget(m_setupCard);
    }
    if (editable) {
        const bool active = shown.isActive();
        // Open steps hold back only going live; an active merchant can be suspended whatever its
        // setup.
        const bool blocked = !active && setupOpen;
        // The order of the tests matters. A draft with open steps reads "finish first" on a
        // disabled button, the same draft with all steps done reads "go live", and an inactive
        // merchant that is no draft gets the plain activate label.
        TextKey label = &l10n::adminAdActivateBtn;
        if (active)
            label = &l10n::adminDealerSuspendBtn;
        else if (blocked)
            label = &l10n::adminSetupFinishFirst;
        else if (shown.isDraft())
            label = &l10n::adminSetupGoLiveBtn;
        const ColorRole tone = active ? ColorRole::danger : ColorRole::primaryOnSurface;
        // The button keeps the status it was drawn with, so the question asked on a press matches
        // the label that was pressed.
        m_statusButton = new CusButton({.labelKey = label,
                                        .outlined = true,
                                        .disabled = blocked,
                                        .onPressed = [this, active] { launch(confirmStatusChange(active)); },
                                        .textColor = tone,
                                        .borderColor = tone});
        column->addWidget(m_statusButton);
    }

    column->addWidget(dealerHeading(&l10n::signInAsRoleOwner));
    column->addWidget(dealerOwnerCard(shown.owner,
                                      editable ? std::function<void()>([this] { launch(editOwner()); })
                                               : std::function<void()>(),
                                      &m_ownerButton));
    column->addWidget(dealerHeading(&l10n::adminDealerAddressTitle));
    column->addWidget(dealerAddressCard(shown.address,
                                        editable ? std::function<void()>([this] { launch(editAddress()); })
                                                 : std::function<void()>(),
                                        &m_addressButton));
}

// Asks the factory for the editor once, on the first editable record, and keeps it through later
// refreshes, so what is being drawn in it is not thrown away. When there is no editor, a line of
// text says whether an area exists.
void AdminDealerDetailPage::placeAreaSection(const AdminDealerModel &shown, bool editable)
{
    if (!m_areaMade && editable && m_makeAreaSection) {
        // Set before the factory answers and whatever it answers: a null section is not asked for
        // again, and the note below is used from then on.
        m_areaMade = true;
        if (QWidget *section = m_makeAreaSection(shown, *m_cubit)) {
            m_areaSection = section;
            m_areaSlot->addWidget(section);
        }
    }
    // An editor already in place stays as it is, even when a later record is no longer editable.
    if (m_areaSection)
        return;
    // Without the editor: whether an area is drawn.
    delete m_areaNote;
    // The old note was deleted just above, which also takes it out of the layout, so each pass
    // leaves exactly one. A missing area is shown in the danger colour.
    const bool drawn = shown.serviceArea.has_value();
    m_areaNote = new KitText({.key = drawn ? TextKey(&l10n::adminDealerServiceAreaDrawn)
                                           : TextKey(&l10n::adminDealerServiceAreaNotDrawn),
                              .style = TextLook{TextStyleName::smRegular,
                                                drawn ? ColorRole::textSecondary : ColorRole::danger}});
    m_areaSlot->addWidget(m_areaNote);
}

// Works like buildTop(): empty the section, clear the kept pointers, build all rows again from the
// record.
void AdminDealerDetailPage::buildBottom(const AdminDealerModel &shown, bool editable)
{
    retireLayoutItems(m_bottom->layout());
    m_pricesButton = nullptr;
    m_brandsButton = nullptr;
    m_phoneButton = nullptr;
    auto *column = static_cast<QVBoxLayout *>(m_bottom->layout());

    auto *offering = new QHBoxLayout;
    offering->addWidget(dealerHeading(&l10n::adminDealerOfferingHeader), 1);
    if (editable) {
        m_pricesButton = new VornaTextButton(TextKey(&l10n::adminDealerEditBtn), [this] { launch(editPrices()); });
        offering->addWidget(m_pricesButton);
    }
    column->addLayout(offering);
    // The rows take functions that produce their text. Each one captures its value by copy, here
    // and below, since it may run after the record it came from has been replaced.
    const auto price = [](double amount) { return [amount](const QWidget *) { return dealerPrice(amount); }; };
    column->addWidget(dealerInfoRow(&l10n::adminDealerNewCylinderPriceLbl, price(shown.newCylinderPrice)));
    column->addWidget(dealerInfoRow(&l10n::adminDealerRefillPriceLbl, price(shown.refillPrice)));
    column->addWidget(dealerInfoRow(&l10n::adminDealerDeliveryChargeLbl, price(shown.deliveryCharge)));

    const int brands = int(shown.onSaleBrandIds.size());
    column->addWidget(dealerEditableRow(&l10n::adminDealerBrandsOnSaleLbl,
                                        [brands](const QWidget *) { return QString::number(brands); },
                                        editable ? std::function<void()>([this] { launch(editBrands()); })
                                                 : std::function<void()>(),
                                        &m_brandsButton));
    const QString phone = shown.contactPhone;
    column->addWidget(dealerEditableRow(
        &l10n::adminDealerContactPhoneLbl,
        [phone](const QWidget *c) { return phone.isEmpty() ? l10n::adminDealerAddressNotSet(c) : phone; },
        editable ? std::function<void()>([this] { launch(editContactPhone()); }) : std::function<void()>(),
        &m_phoneButton));

    column->addWidget(dealerHeading(&l10n::adminDealerBillingHeader));
    const std::optional<QDateTime> trial = shown.trialEndsAt;
    column->addWidget(dealerInfoRow(&l10n::adminDealerTrialEndsLbl, [trial](const QWidget *c) {
        return trial ? formatInKathmandu(*trial, QStringLiteral("yMMMd")) : l10n::adminDealerTrialNotSetLbl(c);
    }));
}

// Opens the editor for a step of the setup card. The service area has no dialog, being edited on
// the page, so its step scrolls there instead. A key not listed here does nothing.
void AdminDealerDetailPage::openStep(const QString &stepKey)
{
    if (stepKey == u"owner")
        launch(editOwner());
    else if (stepKey == u"district")
        launch(editAddress());
    else if (stepKey == u"serviceArea")
        scrollToArea();
    else if (stepKey == u"contactPhone")
        launch(editContactPhone());
    else if (stepKey == u"prices")
        launch(editPrices());
    else if (stepKey == u"brands")
        launch(editBrands());
}

void AdminDealerDetailPage::scrollToArea()
{
    // isVisible() is also false while a parent is hidden, so nothing scrolls while the body is
    // hidden for loading.
    if (!m_scroll || !m_areaHeading->isVisible())
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // The heading's height within the body is the scroll value that brings it to the top. It is
    // held to the bar's range: a heading at 900 with a maximum of 700 scrolls to 700, and the
    // heading then stands 200 below the top edge.
    const int target = qBound(bar->minimum(), m_areaHeading->mapTo(m_body, QPoint(0, 0)).y(), bar->maximum());
    auto *animation = new QVariantAnimation(bar);
    animation->setDuration(kDealerScrollMs);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // The bar is both the animation's parent and the context of this connection, so neither can
    // outlive it if the page closes midway.
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant &value) { bar->setValue(value.toInt()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Stays silent when the same kind of write was already running, since the press that started that
// one will report it. Anything else not written shows the message for its code.
void AdminDealerDetailPage::tellSaved(const WriteResult<bool> &result, TextKey success)
{
    if (result.end == WriteEnd::busy)
        return;
    if (result.written())
        showSnack(this, success.read(this).value_or(QString()), SnackType::success);
    else
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

QCoro::Task<void> AdminDealerDetailPage::editOwner()
{
    const Owner owner(this);
    const AdminDealerModel *shown = dealer();
    if (!shown || shown->isDeleted())
        co_return;
    // Copied, because a read finishing while the dialog is open replaces the state that shown
    // points into.
    const std::optional<AdminDealerOwner> current = shown->owner;
    DealerPhoneDialog::Args args{
        .title = current ? TextKey(&l10n::adminMerchantChangeOwnerBtn) : TextKey(&l10n::adminMerchantSetOwnerBtn),
        .label = &l10n::adminMerchantOwnerPhoneLbl,
        .hint = &l10n::adminMerchantOwnerPhoneHint,
        .note = current ? TextKey(&l10n::adminMerchantChangeOwnerNote) : TextKey(),
        .initial = current ? current->phone : QString(),
        .ownerPhone = true};
    QCoro::Task<std::optional<QString>> asking = DealerPhoneDialog::ask(this, std::move(args));
    const std::optional<QString> phone = co_await owner.call(std::move(asking));
    // Cancelled, empty and unchanged answers all end here without a write, so an owner can be set
    // or changed from this dialog but not removed.
    if (!phone || phone->isEmpty() || (current && current->phone == *phone))
        co_return;
    QCoro::Task<WriteResult<bool>> saving = m_cubit->setOwner(*phone);
    const WriteResult<bool> saved = co_await owner.call(std::move(saving));
    // The cubit has read the record again by the time the save returns, so the message appears
    // over the updated page.
    tellSaved(saved, &l10n::adminMerchantOwnerSavedMsg);
}

QCoro::Task<void> AdminDealerDetailPage::editAddress()
{
    const Owner owner(this);
    const AdminDealerModel *shown = dealer();
    if (!shown || shown->isDeleted())
        co_return;
    QCoro::Task<std::optional<AdminDealerAddress>> asking = DealerAddressDialog::ask(this, shown->address);
    const std::optional<AdminDealerAddress> address = co_await owner.call(std::move(asking));
    // Only a cancelled dialog stops here; an address confirmed without a change is still sent.
    if (!address)
        co_return;
    QCoro::Task<WriteResult<bool>> saving = m_cubit->saveAddress(*address);
    const WriteResult<bool> saved = co_await owner.call(std::move(saving));
    tellSaved(saved, &l10n::adminDealerAddressSavedMsg);
}

QCoro::Task<void> AdminDealerDetailPage::editContactPhone()
{
    const Owner owner(this);
    const AdminDealerModel *shown = dealer();
    if (!shown || shown->isDeleted())
        co_return;
    const QString current = shown->contactPhone;
    DealerPhoneDialog::Args args{.title = &l10n::adminDealerContactPhoneLbl,
                                 .label = &l10n::adminDealerContactPhoneLbl,
                                 .initial = current};
    QCoro::Task<std::optional<QString>> asking = DealerPhoneDialog::ask(this, std::move(args));
    const std::optional<QString> phone = co_await owner.call(std::move(asking));
    // As with the owner, an empty answer counts as no change and does not clear the number.
    if (!phone || phone->isEmpty() || *phone == current)
        co_return;
    QCoro::Task<WriteResult<bool>> saving = m_cubit->saveContactPhone(*phone);
    const WriteResult<bool> saved = co_await owner.call(std::move(saving));
    tellSaved(saved, &l10n::adminDealerSavedMsg);
}

QCoro::Task<void> AdminDealerDetailPage::editPrices()
{
    const Owner owner(this);
    const AdminDealerModel *shown = dealer();
    if (!shown || shown->isDeleted())
        co_return;
    // The sheet gets a copy of the whole profile and answers with a whole one, which goes to the
    // cubit as the new offering.
    const DealerProfileModel profile = shown->profile;
    const VornaSheetBuilder builder = [profile](VornaSheet &sheet) -> QWidget * {
        return new OfferingEditSheet(profile, &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent, .isScrollControlled = true};
    QCoro::Task<std::optional<DealerProfileModel>> asking =
        showVornaSheet<DealerProfileModel>(this, builder, options);
    const std::optional<DealerProfileModel> edited = co_await owner.call(std::move(asking));
    if (!edited)
        co_return;
    QCoro::Task<WriteResult<bool>> saving = m_cubit->saveOffering(*edited);
    const WriteResult<bool> saved = co_await owner.call(std::move(saving));
    tellSaved(saved, &l10n::adminDealerSavedMsg);
}

// The sheet writes each brand through the cubit as it is switched, so nothing is left to save when
// it closes.
QCoro::Task<void> AdminDealerDetailPage::editBrands()
{
    const Owner owner(this);
    const AdminDealerModel *shown = dealer();
    if (!shown || shown->isDeleted())
        co_return;
    const QSet<QString> onSale = shown->onSaleBrandIds;
    AdminDealerDetailCubit *cubit = m_cubit.get();
    const VornaSheetBuilder builder = [onSale, cubit](VornaSheet &sheet) -> QWidget * {
        return new DealerBrandsSheet(
            onSale, [cubit](QString brandId, bool on) { return cubit->setBrandOnSale(std::move(brandId), on); },
            &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent, .isScrollControlled = true};
    QCoro::Task<std::optional<bool>> showing = showVornaSheet<bool>(this, builder, options);
    // The sheet's answer is ignored. Brand writes do not read the record again, so one refresh
    // follows however the sheet was closed, and brings the brand count and the setup card up to
    // date.
    co_await owner.call(std::move(showing));
    QCoro::Task<void> reread = m_cubit->refresh();
    co_await owner.call(std::move(reread));
}

// Asks first, then suspends or reactivates. A suspend that went through gives no message, the
// redrawn status and button being the sign of it; a reactivation says how many waiting customers
// were told.
QCoro::Task<void> AdminDealerDetailPage::confirmStatusChange(bool active)
{
    const Owner owner(this);
    QCoro::Task<std::optional<bool>> asking = askStatusChange(this, active);
    const std::optional<bool> yes = co_await owner.call(std::move(asking));
    if (!yes || !*yes)
        co_return;
    std::optional<ApiException> error;
    QString code;
    if (active) {
        QCoro::Task<WriteResult<bool>> suspending = m_cubit->suspend();
        const WriteResult<bool> suspended = co_await owner.call(std::move(suspending));
        if (suspended.end == WriteEnd::busy || suspended.written())
            co_return;
        // The error is kept only for a refusal. For any other failed end just the code is used.
        error = suspended.end == WriteEnd::refused ? suspended.error : std::nullopt;
        code = suspended.code();
    } else {
        QCoro::Task<WriteResult<std::optional<int>>> reactivating = m_cubit->reactivate();
        const WriteResult<std::optional<int>> reactivated = co_await owner.call(std::move(reactivating));
        if (reactivated.end == WriteEnd::busy)
            co_return;
        if (reactivated.written()) {
            // The value is an optional inside an optional: written() allows the outer one to be
            // opened, and the inner one may still be empty. A count of 3, or even 0, gives the
            // live message with that number; no count gives the plain saved message.
            const std::optional<int> told = *reactivated.value;
            showSnack(this, told ? l10n::adminDealerLiveMsg(this, *told) : l10n::adminDealerSavedMsg(this),
                      SnackType::success);
            co_return;
        }
        error = reactivated.end == WriteEnd::refused ? reactivated.error : std::nullopt;
        code = reactivated.code();
    }
    // A refusal caused by open setup steps gets its own message; when there is none, the general
    // one for the code is shown.
    std::optional<QString> missing;
    if (error)
        missing = setupIncompleteMessage(this, *error);
    showSnack(this, missing ? *missing : messageCode(code, this), SnackType::error);
}

void AdminDealerDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Measured on the whole window rather than on this page: a window 1000 wide gives 40 on all
    // four sides, and one of 390 gives 15.6, rounded to 16.
    const int margin = qRound(window()->width() * kDealerPageMargin);
    m_column->setContentsMargins(margin, margin, margin, margin);
}

}  // namespace vorna
