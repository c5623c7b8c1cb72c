#include "order_detail_page.h"

#include "delivery_qr_opener.h"
#include "features/order/api/cancel_reason_bottom_sheet.h"
#include "features/order/api/open_order_route.h"
#include "widget/order_history_timeline.h"
#include "widget/order_rating_bottom_sheet.h"

#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_status_v2.h"
#include "features/order/api/order_texts.h"
#include "features/order/api/order_v2_repository.h"
#include "features/safety/api/my_cylinder_repository.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/label_value_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/network/message_code.h"
#include "core/notifications/order_change_signal.h"
#include "core/openers/url_launcher.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/user_type/active_role.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kDetailGap = Spacing::s12;
constexpr int kDetailPadding = Spacing::s16;
constexpr qreal kSideBySideTextScale = 1.5;

KitText *detailText(TextKey key, TextLook look)
{
    return new KitText({.key = std::move(key), .style = look});
}

// A text that reads the same in every language (a name, a phone number).
KitText *detailText(const QString &text, TextLook look)
{
    return new KitText({.text = text, .style = look});
}

constexpr TextLook kDetailTitle{TextStyleName::smSemibold, ColorRole::textPrimary};
constexpr TextLook kDetailNote{TextStyleName::xsRegular, ColorRole::textTertiary};

// A button whose label wraps at large text grows to its lines in the page's column.
CusButton *detailButton(CusButton::Args args)
{
    auto *button = new CusButton(std::move(args));
    QSizePolicy policy = button->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    policy.setHeightForWidth(button->hasHeightForWidth());
    button->setSizePolicy(policy);
    return button;
}

QStringList promptedOrderIds(const GetSetStorage &storage)
{
    return storage.getCylinderPromptedOrderIds().split(u',', Qt::SkipEmptyParts);
}

}  // namespace

OrderDetailPage::OrderDetailPage(OrderV2Model order, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_actions(read<OrderActionCubit>(parent))
    , m_role(read<ActiveRole>(parent))
    , m_origin(OrderActionCubit::newOrigin())
    , m_appBar(new VornaAppBar(m_order.orderNumber))
    , m_content(new QWidget)
{
    for (const OrderLineModel &line : m_order.lines) {
        if (!line.brandNameSnapshot.isEmpty()) {
            m_brand = line.brandNameSnapshot;
            break;
        }
    }
    m_year = QStringLiteral("%1").arg(Clock::current().now().date().year() % 100, 2, 10,
                                      QLatin1Char('0'));
    m_prompted = promptedOrderIds(GetSetStorage()).contains(m_order.id);

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = m_appBar, .body = VornaScaffold::scrollingBody(m_content)}));
    rebuild();

    // Colours, styles and the side-by-side choice follow a new look at once.
    onAppearanceChange(this, [this] { rebuild(); });
    m_actionSubscription =
        m_actions.listen([this](const OrderActionState &state) { onAction(state); });
    m_changeSubscription =
        OrderChangeSignal::tick().listen([this](const int &) { launch(refetch()); });
}

OrderDetailPage::~OrderDetailPage() = default;

bool OrderDetailPage::viewerIsAdmin() const
{
    return m_role.userType() == UserType::admin;
}

void OrderDetailPage::rebuild()
{
    QLayout *holder = m_content->layout();
    retireLayoutItems(holder);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kDetailPadding, kDetailPadding, kDetailPadding, kDetailPadding);
    column->setSpacing(kDetailGap);
    holder->addWidget(page);

    const bool admin = viewerIsAdmin();
    const OrderStatus &status = m_order.status;
    const bool onTheWay =
        !admin && (status == OrderStatus::outForDelivery || status == OrderStatus::arrived);
    const bool mayRate = !admin && status == OrderStatus::delivered && !m_order.rating;
    const bool mayCancel =
        !admin && (status == OrderStatus::placed || status == OrderStatus::pendingDocs ||
                   status == OrderStatus::accepted || status == OrderStatus::preparing);

    addSummary(column);
    m_track = nullptr;
    m_deliveryQr = nullptr;
    const DeliveryQrOpener *qrOpener = ProviderScope::find<DeliveryQrOpener>(this);
    if (onTheWay && qrOpener && qrOpener->open) {
        m_deliveryQr =
            detailButton({.labelKey = &l10n::showDeliveryQrButton,
                          .glyph = {.name = QStringLiteral("qr_code_2")},
                          .variant = CusButtonVariant::secondary,
                          .outlined = true,
                          .onPressed = [this, open = qrOpener->open] { open(this, m_order.id); }});
        column->addWidget(m_deliveryQr);
    }
    if (onTheWay) {
        m_track =
            new CusButton({.labelKey = &l10n::trackLiveBtn,
                           .glyph = {.name = QStringLiteral("map"), .outlined = true},
                           .onPressed = [this] {
                               openOrderRoute(this, {kLiveTrackingRoute, m_order});
                           }});
        column->addWidget(m_track);
    }
    addContact(column);
    m_invoice = detailButton(
        {.labelKey = &l10n::viewInvoiceBtn,
         .glyph = {.name = QStringLiteral("description"), .outlined = true},
         .variant = CusButtonVariant::secondary,
         .outlined = true,
         .onPressed = [this] { openOrderRoute(this, {kInvoiceRoute, m_order}); }});
    column->addWidget(m_invoice);

    const OrderDeliveryModel &delivery = m_order.delivery;
    if (!delivery.text.isEmpty() || !delivery.street.isEmpty()) {
        QStringList parts;
        for (const QString &part :
             {delivery.text, delivery.street, delivery.building, delivery.floor}) {
            if (!part.isEmpty())
                parts << part;
        }
        column->addWidget(new SectionLabel(&l10n::deliveryLocation));
        column->addWidget(detailText(parts.join(QStringLiteral(", ")),
                                     {TextStyleName::smRegular, ColorRole::textSecondary}));
    }

    auto *historyCard = new VornaCard(VornaCard::Direction::column, kDetailPadding);
    historyCard->boxLayout()->setSpacing(kDetailGap);
    historyCard->addWidget(new SectionLabel(&l10n::history));
    m_history = new OrderHistoryTimeline(m_order.statusHistory);
    historyCard->addWidget(m_history);
    column->addWidget(historyCard);

    m_stars = nullptr;
    m_rate = nullptr;
    if (m_order.rating) {
        m_stars = new QWidget;
        auto *row = new QHBoxLayout(m_stars);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Spacing::s2);
        row->addWidget(detailText(&l10n::yourRating, kDetailTitle));
        row->addSpacing(Spacing::s8);
        for (int star = 0; star < 5; ++star) {
            const bool filled = star < m_order.rating->stars;
            row->addWidget(new KitGlyph(
                {.name = filled ? QStringLiteral("star") : QStringLiteral("star_border")},
                IconSize::s18, ColorRole::accentDeep));
        }
        row->addStretch(1);
        column->addWidget(m_stars);
    } else if (mayRate) {
        m_rate = detailButton({.labelKey = &l10n::rateThisOrder,
                               .variant = CusButtonVariant::secondary,
                               .outlined = true,
                               .onPressed = [this] { launch(rate()); }});
        column->addWidget(m_rate);
    }

    m_incident = nullptr;
    if (!admin && status == OrderStatus::delivered) {
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(kDetailPadding, kDetailPadding, kDetailPadding, kDetailPadding);
        row->setSpacing(kDetailGap);
        row->addWidget(new KitGlyph({.name = QStringLiteral("shield"), .outlined = true},
                                    IconSize::s24, ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s4);
        texts->addWidget(detailText(&l10n::reportIncident, kDetailTitle));
        texts->addWidget(detailText(&l10n::insuranceSub, kDetailNote));
        row->addLayout(texts, 1);
        row->addWidget(new KitGlyph({.name = QStringLiteral("chevron_right")}, IconSize::s24,
                                    ColorRole::textMuted),
                       0, Qt::AlignVCenter);
        auto *card = new VornaCard(VornaCard::Direction::column);
        auto *well = new VornaInkWell(
            {.onTap =
                 [this] { openOrderRoute(this, {kInsuranceRoute, m_order.id}); },
             .borderRadius = VornaCard::radius},
            inner);
        followLanguage(well, [well] { well->setAccessibleName(l10n::reportIncident(well)); });
        card->addWidget(well);
        m_incident = card;
        column->addWidget(card);
    }

    addStampPrompt(column);

    m_cancel = nullptr;
    if (mayCancel) {
        m_cancel = new CusButton({.labelKey = &l10n::cancelOrder,
                                  .variant = CusButtonVariant::link,
                                  .onPressed = [this] { launch(cancel()); },
                                  .textColor = ColorRole::danger});
        column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

void OrderDetailPage::addSummary(QVBoxLayout *column)
{
    auto *card = new VornaCard(VornaCard::Direction::column, kDetailPadding);
    card->boxLayout()->setSpacing(Spacing::s8);
    const VornaTheme &colors = VornaTheme::of(this);
    const QColor statusInk =
        readableOn(orderStatusV2Color(this, m_order.status), colors.surface, colors.textContrast);
    card->addWidget(new LabelValueRow(
        {.labelKey = &l10n::orderDetails,
         .valueKey = [status = m_order.status](
                         const QWidget *context) { return orderStatusV2Label(context, status); },
         .labelStyle = smSemibold(colors.textPrimary),
         .valueStyle = smSemibold(statusInk)}));
    const TextStyle label = smRegular(colors.textSecondary);
    const TextStyle value = smSemibold(colors.textPrimary);
    if (!m_order.dealerNameSnapshot.isEmpty()) {
        card->addWidget(new LabelValueRow({.value = m_order.dealerNameSnapshot,
                                           .labelKey = &l10n::historyMerchantLabel,
                                           .labelStyle = label,
                                           .valueStyle = value}));
    }
    for (const OrderLineModel &line : m_order.lines) {
        card->addWidget(new LabelValueRow(
            {.labelKey = [line](const QWidget *context) { return orderLineSummary(context, line); },
             .valueKey = [total = double(line.lineTotal)](
                             const QWidget *context) { return npr(context, total); },
             .labelStyle = label,
             .valueStyle = value}));
    }
    card->addWidget(new KitDivider);
    card->addWidget(
        new LabelValueRow({.labelKey = &l10n::totalAmount,
                           .valueKey = [total = double(m_order.totals.grandTotal)](
                                           const QWidget *context) { return npr(context, total); },
                           .labelStyle = smSemibold(colors.textPrimary),
                           .valueStyle = mdSemibold(KitInk::accentText(colors))}));
    if (!viewerIsAdmin() && m_order.placedBy) {
        card->addWidget(detailText(
            [order = m_order](const QWidget *context) { return orderPlacedByText(context, order); },
            kDetailNote));
    }
    column->addWidget(card);
}

void OrderDetailPage::addContact(QVBoxLayout *column)
{
    m_contact = nullptr;
    const bool agentShown =
        m_order.status == OrderStatus::outForDelivery || m_order.status == OrderStatus::arrived;
    const std::optional<OrderContactInfoModel> &shown =
        agentShown ? m_order.assignedAgent : m_order.dealerContact;
    if (!shown || shown->phone.isEmpty())
        return;
    const QString &name = shown->name;
    auto *card = new VornaCard(VornaCard::Direction::row, kDetailPadding);
    card->boxLayout()->setSpacing(kDetailGap);
    card->addWidget(new KitGlyph({.name = QStringLiteral("call"), .outlined = true}, IconSize::s22,
                                 ColorRole::primaryOnSurface));
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(Spacing::s2);
    if (!name.isEmpty())
        textColumn->addWidget(detailText(name, kDetailTitle));
    else if (agentShown)
        textColumn->addWidget(detailText(&l10n::contactMerchant, kDetailTitle));
    else
        textColumn->addWidget(detailText(m_order.dealerNameSnapshot, kDetailTitle));
    textColumn->addWidget(detailText(shown->phone, kDetailNote));
    card->addWidget(texts, 1);
    const QString phone = shown->phone;
    auto *callButton = new VornaIconButton({.icon = {.name = QStringLiteral("phone")},
                                            .color = ColorRole::primaryOnSurface,
                                            .onTap = [this, phone] { launch(call(phone)); }});
    followLanguage(callButton, [callButton] { callButton->setLabel(l10n::call(callButton)); });
    card->addWidget(callButton);
    m_contact = card;
    column->addWidget(card);
}

void OrderDetailPage::addStampPrompt(QVBoxLayout *column)
{
    m_stampCard = nullptr;
    m_stampSkip = m_stampAdd = m_stampSave = nullptr;
    m_yearField = nullptr;
    m_quarterBox = nullptr;
    if (viewerIsAdmin() || m_order.status != OrderStatus::delivered || m_prompted)
        return;
    auto *card = new VornaCard(VornaCard::Direction::column, kDetailPadding);
    card->boxLayout()->setSpacing(kDetailGap);
    card->addWidget(detailText(&l10n::logCylinderTitle, kDetailTitle));
    card->addWidget(detailText(&l10n::logCylinderBody, kDetailNote));
    // Side by side, one above the other once large text would fold their labels.
    auto *buttons = new QBoxLayout(MediaSettings::of(this).textScale > kSideBySideTextScale
                                       ? QBoxLayout::TopToBottom
                                       : QBoxLayout::LeftToRight);
    buttons->setSpacing(kDetailGap);
    if (!m_formOpen) {
        m_stampSkip = detailButton({.labelKey = &l10n::skip,
                                    .variant = CusButtonVariant::secondary,
                                    .onPressed = [this] { markCylinderPrompted(); }});
        m_stampAdd = detailButton({.labelKey = &l10n::myCylinderAddBtn, .onPressed = [this] {
                                       m_formOpen = true;
                                       rebuild();
                                   }});
        buttons->addWidget(m_stampSkip, 1);
        buttons->addWidget(m_stampAdd, 1);
    } else {
        auto *brand = new CusTextForm({.onChanged = [this](const QString &text) { m_brand = text; },
                                       .textColor = ColorRole::textPrimary});
        followLanguage(brand, [brand] { brand->setHint(l10n::myCylinderBrandPlaceholder(brand)); });
        brand->setText(m_brand);
        card->addWidget(brand);
        auto *nickname =
            new CusTextForm({.onChanged = [this](const QString &text) { m_nickname = text; },
                             .textColor = ColorRole::textPrimary});
        followLanguage(nickname, [nickname] {
            nickname->setHint(l10n::myCylinderNicknamePlaceholder(nickname));
        });
        nickname->setText(m_nickname);
        card->addWidget(nickname);
        auto *stampRow = new QHBoxLayout;
        stampRow->setSpacing(kDetailGap);
        m_quarterBox = new QComboBox;
        static constexpr std::pair<const char *, QString (*)(const QWidget *)> quarters[] = {
            {"A", &l10n::myCylinderQuarterA},
            {"B", &l10n::myCylinderQuarterB},
            {"C", &l10n::myCylinderQuarterC},
            {"D", &l10n::myCylinderQuarterD},
        };
        for (const auto &[letter, text] : quarters)
            m_quarterBox->addItem(QString(), QString::fromLatin1(letter));
        followLanguage(m_quarterBox, [box = m_quarterBox] {
            for (int i = 0; i < box->count(); ++i)
                box->setItemText(i, quarters[i].second(box));
        });
        m_quarterBox->setCurrentIndex(std::max(0, m_quarterBox->findData(m_quarter)));
        connect(m_quarterBox, &QComboBox::currentIndexChanged, this, [this](int index) {
            m_quarter = index < 0 ? QStringLiteral("A") : m_quarterBox->itemData(index).toString();
        });
        stampRow->addWidget(m_quarterBox, 3);
        m_yearField = new CusTextForm({.keyboardType = KeyboardType::number,
                                       .onChanged = [this](const QString &text) { m_year = text; },
                                       .textColor = ColorRole::textPrimary,
                                       .maxLength = 2,
                                       .digitsOnly = true,
                                       .alignment = Qt::AlignHCenter});
        followLanguage(m_yearField, [field = m_yearField] {
            field->setHint(l10n::myCylinderYearPlaceholder(field));
        });
        m_yearField->setText(m_year);
        stampRow->addWidget(m_yearField, 1);
        card->boxLayout()->addLayout(stampRow);
        m_stampSkip = detailButton(
            {.labelKey = &l10n::skip, .variant = CusButtonVariant::secondary, .onPressed = [this] {
                 m_formOpen = false;
                 rebuild();
             }});
        m_stampSave = detailButton(
            {.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] { saveCylinder(); }});
        buttons->addWidget(m_stampSkip, 1);
        buttons->addWidget(m_stampSave, 1);
    }
    card->boxLayout()->addLayout(buttons);
    m_stampCard = card;
    column->addWidget(card);
}

void OrderDetailPage::onAction(const OrderActionState &state)
{
    if (const auto *success = state.as<OrderActionSuccess>()) {
        if (success->order.id != m_order.id)
            return;
        const bool rated = !m_order.rating && success->order.rating;
        m_order = success->order;
        rebuild();
        if (state.origin == m_origin)
            showSnack(this, rated ? l10n::ratingThanksToast(this) : l10n::actionCompleted(this),
                      SnackType::success);
        return;
    }
    if (const auto *error = state.as<OrderActionError>()) {
        if (state.origin == m_origin)
            showSnack(this, messageCode(error->errorCode, this), SnackType::error);
    }
}

QCoro::Task<void> OrderDetailPage::refetch()
{
    const Owner owner(this);
    const OrderV2Repository repository = OrderV2Repository().ownedBy(owner);
    QCoro::Task<OrderV2Model> reading = asApiFailure(repository.getById(m_order.id));
    auto fetched = co_await owner.attempt(std::move(reading));
    if (!fetched)
        co_return;
    // Any fresh copy: payment, rating and contacts change without the status.
    m_order = std::move(fetched).value();
    rebuild();
}

QCoro::Task<void> OrderDetailPage::cancel()
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<CancelReasonResult>(
        this, [](VornaSheet &sheet) { return new CancelReasonBottomSheet(true, &sheet); }, options);
    const std::optional<CancelReasonResult> answer = co_await owner.call(std::move(sheet));
    if (!answer)
        co_return;
    OrderV2Repository::Transition transition{
        .to = QStringLiteral("cancelled"), .reasonCode = answer->reasonCode, .note = answer->note};
    auto action = m_actions.transition(m_order.id, std::move(transition), m_origin);
    co_await owner.call(std::move(action));
}

QCoro::Task<void> OrderDetailPage::rate()
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<OrderRatingResult>(
        this, [](VornaSheet &sheet) { return new OrderRatingBottomSheet(&sheet); }, options);
    const std::optional<OrderRatingResult> answer = co_await owner.call(std::move(sheet));
    if (!answer)
        co_return;
    auto action = m_actions.rate(m_order.id, answer->comment, answer->stars, m_origin);
    co_await owner.call(std::move(action));
}

QCoro::Task<void> OrderDetailPage::call(QString phone)
{
    const Owner owner(this);
    UrlLauncher launcher;
    auto opening = launcher.open(this, QStringLiteral("tel:") + phone);
    co_await owner.call(std::move(opening));
}

void OrderDetailPage::saveCylinder()
{
    const QString year = m_year.trimmed();
    if (year.isEmpty())
        return;
    const QString brand = m_brand.trimmed();
    const QString nickname = m_nickname.trimmed().isEmpty() ? brand : m_nickname.trimmed();
    MyCylinderRepository().add(
        {.brandName = brand, .nickname = nickname, .quarter = m_quarter, .year = year});
    m_formOpen = false;
    markCylinderPrompted();
}

void OrderDetailPage::markCylinderPrompted()
{
    GetSetStorage storage;
    QStringList ids = promptedOrderIds(storage);
    if (!ids.contains(m_order.id)) {
        ids << m_order.id;
        storage.setCylinderPromptedOrderIds(ids.join(u','));
    }
    m_prompted = true;
    rebuild();
}

QStringList OrderDetailPage::shownTexts() const
{
    std::vector<std::pair<int, QString>> texts;
    const auto add = [&](const QWidget *widget, const QString &text) {
        if (widget->isVisibleTo(m_content) && !text.isEmpty())
            texts.emplace_back(widget->mapTo(m_content, QPoint()).y(), text);
    };
    for (const KitText *text : m_content->findChildren<KitText *>())
        add(text, text->text());
    for (const QLabel *label : m_content->findChildren<QLabel *>())
        add(label, label->text());
    for (const SectionLabel *label : m_content->findChildren<SectionLabel *>())
        add(label, label->text());
    for (const CusButton *button : m_content->findChildren<CusButton *>())
        add(button, button->args().label);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList shown;
    for (const auto &[y, text] : texts)
        shown << text;
    return shown;
}

}  // namespace vorna
