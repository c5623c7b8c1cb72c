/*
 * Builds the order composer page and keeps it in step with the customer's choices. The choices
 * live in members such as m_kind, m_brand, m_qty and m_returnedBrands; refresh() redraws the rows
 * from them, and maybeFetchQuote() turns them into lines and asks OrderCreateCubit for a price.
 * The cubit's states come back through a listener to showQuote(). continueToPayment() goes on only
 * when the quote was asked for exactly the present choices, and submit() then packs them into the
 * draft for the payment page.
 */
#include "customer_orderb_page.h"

#include "features/ordering/api/brand_picker_bottom_sheet.h"
#include "composer_form_row.h"
#include "cylinder_half_full_bottom_sheet.h"
#include "order_for_someone_else_sheet.h"
#include "quantity_stepper_visual.h"

#include "features/insurance_capture/api/insurance_document_capture_args.h"
#include "features/loyalty/api/loyalty_repository.h"
#include "features/order/api/order_draft_model.h"
#include "features/order/api/order_texts.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"
#include "features/ordering/presentation/order_request_maps.h"
#include "features/ordering/presentation/placed/open_placed_order.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kComposerMaxQty = 100;
constexpr int kComposerGap = Spacing::s12;
constexpr int kComposerPadding = Spacing::s16;
constexpr int kQtyButtonCircle = 36;
constexpr int kQtyButtonSide = 48;
constexpr int kQuoteFlameSize = 28;

// A pill-shaped chip with a brand's name.
class BrandChip final : public QWidget
{
public:
    explicit BrandChip(const QString &name)
        : m_text(
              new KitText({.text = name,
                           .style = TextLook{TextStyleName::xsSemibold, ColorRole::onAccentTint}}))
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(Spacing::s10, Spacing::s4, Spacing::s10, Spacing::s4);
        layout->addWidget(m_text);
    }
    QString text() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VornaTheme::of(this).accentTint);
        // A radius of half the height makes both ends full half circles: a chip 24 high gets a
        // radius of 12.
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }

private:
    KitText *m_text;
};

// Takes the style as a function of the theme, not as a finished TextStyle, so it is not tied to
// one theme here. The text has no parent yet; the layout it is added to gives it one.
KitText *composerText(std::function<TextStyle(const VornaTheme &)> style, QString text = {})
{
    return new KitText({.text = std::move(text), .style = std::move(style)});
}

TextStyle composerTitleStyle(const VornaTheme &t)
{
    return smSemibold(t.textPrimary);
}

TextStyle composerBodyStyle(const VornaTheme &t)
{
    return xsRegular(t.textSecondary);
}

}  // namespace

// The cubits, the address book and the role are looked up through parent, so the page has to be
// created under a widget where they can be found.
CustomerOrderbPage::CustomerOrderbPage(bool exchange, CoverageModel coverage, QString location,
                                       QString locationRaw, QWidget *parent)
    : QWidget(parent)
    , m_exchange(exchange)
    , m_coverage(std::move(coverage))
    , m_location(std::move(location))
    , m_locationRaw(std::move(locationRaw))
    , m_brandCubit(read<BrandCubit>(parent))
    , m_create(read<OrderCreateCubit>(parent))
    , m_addressBook(read<AddressBook>(parent))
    , m_role(read<ActiveRole>(parent))
{
    // A quote left by an earlier composition must not show here, nor be handed on.
    m_create.reset();
    // The cubit may already hold a catalogue from before, so the first refresh() can work with it
    // instead of waiting for the load started below.
    m_brands = m_brandCubit.brands();
    m_kind = rules().initialKind();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kComposerPadding, kComposerPadding, kComposerPadding,
                               kComposerPadding);
    column->setSpacing(kComposerGap);
    buildSections(column);
    column->addStretch(1);

    m_continue = new CusButton(
        {.label = l10n::continueToPayment(this), .onPressed = [this] { continueToPayment(); }});
    auto *bar = new QWidget;
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(kComposerPadding, Spacing::s8, kComposerPadding,
                                  kComposerPadding);
    barLayout->addWidget(m_continue);

    auto *appBar = new VornaAppBar(l10n::orderGasTitle(this));
    auto *body = new ConnectivityWrapper(VornaScaffold::scrollingBody(content), {});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = appBar, .body = body, .bottomBar = bar}));

    // These three calls need the finished widgets: readTexts() writes to the rows, the chips and
    // m_continue without checking most of them, and showQuote() fills m_quoteBox. Called before
    // buildSections() and the creation of m_continue, they would use unset pointers.
    readTexts();
    refresh();
    showQuote(m_create.state());

    // A new catalogue can change the free brands, the default returned brand and whether a brand
    // can be assigned, so the whole page is refreshed and not just one row.
    m_brandSubscription = m_brandCubit.listen([this](const BrandState &) {
        m_brands = m_brandCubit.brands();
        refresh();
    });
    m_createSubscription = m_create.listen([this](const OrderCreateState &state) {
        showQuote(state);
        // An order placed after the customer came back from the payment page opens here.
        if (const auto *success = state.as<OrderCreateSuccess>())
            openPlacedOrder(this, success->order);
    });
    // Started after the listeners are in place, so a state the cubit emits at once is not missed.
    launch(m_brandCubit.loadBrands());
    launch(loadLoyaltySummary());
}

CustomerOrderbPage::~CustomerOrderbPage() = default;

ComposerRules CustomerOrderbPage::rules() const
{
    // Builds a new object from copies on each call, so it reflects the current m_brands. A result
    // kept in a variable does not follow later changes; call this again after the catalogue
    // changes.
    return ComposerRules(m_exchange, m_coverage, m_brands);
}

void CustomerOrderbPage::buildSections(QVBoxLayout *column)
{
    const DealerOffering offering = m_coverage.offering();
    // The same condition under which initialKind() gives no kind for an exchange, so the row
    // exists just when the customer has to choose. Otherwise m_typeRow stays unset, and
    // readTexts() and refresh() test for that.
    if (m_exchange && offering.sellsFullCylinder && offering.sellsHalfCylinder) {
        m_typeRow = new ComposerFormRow({}, [this] { launch(pickCylinderType()); });
        column->addWidget(m_typeRow);
    }
    m_insuranceRow = new ComposerFormRow({}, [this] { launch(captureInsuranceDocument()); });
    column->addWidget(m_insuranceRow);
    m_recipientRow = new ComposerFormRow({.name = QStringLiteral("person"), .outlined = true},
                                         [this] { launch(orderForSomeoneElse()); });
    column->addWidget(m_recipientRow);
    column->addWidget(buildQuantityCard());
    m_stepper = new QuantityStepperVisual(m_qty, m_exchange, this);
    column->addWidget(m_stepper);
    // The widgets made in this block exist only for an exchange. Code that touches them first
    // tests m_noChargeTitle, m_noChargeChips, m_returnedSection or m_paidNote.
    if (m_exchange) {
        column->addWidget(buildNoChargeBox());
        m_returnedSection = new QWidget;
        auto *returned = new QVBoxLayout(m_returnedSection);
        returned->setContentsMargins(0, 0, 0, 0);
        returned->setSpacing(Spacing::s8);
        m_returnedTitle = composerText(composerTitleStyle);
        returned->addWidget(m_returnedTitle);
        m_returnedList = new QVBoxLayout;
        m_returnedList->setSpacing(0);
        returned->addLayout(m_returnedList);
        m_paidNote = composerText(composerBodyStyle);
        returned->addWidget(m_paidNote);
        column->addWidget(m_returnedSection);
    }
    column->addWidget(buildNoteSection());
    column->addWidget(buildLoyaltySection());
    // The quote gets a container of its own, so showQuote() can clear and refill it without
    // touching the sections above.
    auto *quote = new QWidget;
    m_quoteBox = new QVBoxLayout(quote);
    m_quoteBox->setContentsMargins(0, 0, 0, 0);
    m_quoteBox->setSpacing(Spacing::s8);
    column->addWidget(quote);
}

QWidget *CustomerOrderbPage::buildQuantityCard()
{
    auto *card = new VornaCard(VornaCard::Direction::row, kComposerPadding);
    m_qtyLabel = composerText(composerTitleStyle);
    m_qtyValue = new KitText(
        {.style = [](const VornaTheme &t) { return withTabularNums(mdSemibold(t.textPrimary)); },
         .alignment = Qt::AlignHCenter});
    m_qtyValue->setMinimumWidth(36);
    m_minus = new VornaIconButton({.icon = {.name = QStringLiteral("remove")},
                                   .iconSize = 20,
                                   .color = ColorRole::textPrimary,
                                   .circle = ColorRole::surfaceMuted,
                                   .circleSize = kQtyButtonCircle,
                                   .side = kQtyButtonSide,
                                   .onTap = [this] { decrementQty(); }});
    m_plus = new VornaIconButton({.icon = {.name = QStringLiteral("add")},
                                  .iconSize = 20,
                                  .color = ColorRole::onAccent,
                                  .circle = ColorRole::accent,
                                  .circleSize = kQtyButtonCircle,
                                  .side = kQtyButtonSide,
                                  .onTap = [this] { incrementQty(); }});
    card->addWidget(m_qtyLabel, 1);
    card->addWidget(m_minus);
    card->addWidget(m_qtyValue);
    card->addWidget(m_plus);
    return card;
}

QWidget *CustomerOrderbPage::buildNoChargeBox()
{
    auto *card = new VornaCard(VornaCard::Direction::column, kComposerPadding);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(Spacing::s8);
    headRow->addWidget(new KitGlyph({.name = QStringLiteral("check_circle")}, IconSize::s20,
                                    ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
    m_noChargeTitle = composerText(composerTitleStyle);
    headRow->addWidget(m_noChargeTitle, 1);
    card->addWidget(head);
    m_noChargeBody = composerText(composerBodyStyle);
    card->addWidget(m_noChargeBody);
    m_noChargeChips = new FlowRow(Spacing::s6);
    card->addWidget(m_noChargeChips);
    m_noChargeBox = card;
    return card;
}

QWidget *CustomerOrderbPage::buildNoteSection()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s8);
    m_noteLabel = composerText(composerTitleStyle);
    layout->addWidget(m_noteLabel);
    m_note = new CusTextForm({.keyboardType = KeyboardType::multiline,
                              .maxLines = 3,
                              .textColor = ColorRole::textPrimary});
    layout->addWidget(m_note);
    auto *chips = new FlowRow(Spacing::s8);
    // The chips are made without label or action; readTexts() supplies both. It reads one entry of
    // its three-element text array per chip, so raising the count here without adding a text there
    // would read past the array's end.
    for (int index = 0; index < 3; ++index) {
        auto *chip = new CusButton({.variant = CusButtonVariant::chipAction});
        m_chips.push_back(chip);
        chips->add(chip);
    }
    layout->addWidget(chips);
    return section;
}

QWidget *CustomerOrderbPage::buildLoyaltySection()
{
    m_loyaltySection = new VornaCard(VornaCard::Direction::row, kComposerPadding);
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(Spacing::s4);
    m_loyaltyTitle = composerText(composerTitleStyle);
    m_loyaltyHint = composerText(composerBodyStyle);
    textColumn->addWidget(m_loyaltyTitle);
    textColumn->addWidget(m_loyaltyHint);
    // Redeeming points is part of the quote request, so each flip of the switch asks for a new
    // price.
    m_redeemSwitch = new CusAdaptiveSwitch(false, [this](bool on) {
        m_redeem = on;
        refreshLoyalty();
        maybeFetchQuote();
    });
    auto *card = static_cast<VornaCard *>(m_loyaltySection);
    card->addWidget(texts, 1);
    card->addWidget(m_redeemSwitch);
    // Hidden until loadLoyaltySummary() has a summary; if that load fails, the card stays hidden.
    m_loyaltySection->hide();
    return m_loyaltySection;
}

// Sets the texts that depend only on the language. It runs once during construction and again on
// each language change, so it must be repeatable. Texts that also depend on the choices, such as
// the recipient row's label, are set in refresh().
void CustomerOrderbPage::readTexts()
{
    if (m_typeRow)
        m_typeRow->setLabel(l10n::ledgerTypeLbl(this));
    m_insuranceRow->setLabel(l10n::attachInsuranceDocumentOptional(this));
    m_qtyLabel->setText(l10n::quantity(this));
    m_plus->setLabel(l10n::increaseQuantity(this));
    m_minus->setLabel(l10n::decreaseQuantity(this));
    // Stands for the whole exchange block: m_noChargeBody and m_returnedTitle are created under
    // the same m_exchange condition, so one test covers all three.
    if (m_noChargeTitle) {
        m_noChargeTitle->setText(l10n::exchangeNoChargeTitle(this));
        m_noChargeBody->setText(l10n::exchangeNoChargeBody(this));
        m_returnedTitle->setText(l10n::whichCylinderBackTitle(this));
    }
    m_noteLabel->setText(l10n::deliveryNoteLabel(this));
    m_note->setHint(l10n::deliveryNotePlaceholder(this));
    const QString chipTexts[] = {l10n::chipMorning(this), l10n::chipAfternoon(this),
                                 l10n::chipEvening(this)};
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        const QString text = chipTexts[index];
        // Works on a copy of the chip's present arguments, so its variant survives and only the
        // label and action change.
        CusButton::Args args = m_chips[index]->args();
        args.label = text;
        // The text is captured by value because the array is gone when the chip is tapped. A tap
        // replaces the whole note; it does not append to what the customer typed.
        args.onPressed = [this, text] { m_note->setText(text); };
        m_chips[index]->setArgs(std::move(args));
    }
    m_loyaltyTitle->setText(l10n::redeemPointsToggle(this));
    m_continue->setArgs([&] {
        CusButton::Args args = m_continue->args();
        args.label = l10n::continueToPayment(this);
        return args;
    }());
}

void CustomerOrderbPage::changeEvent(QEvent *event)
{
    // All three are needed: the fixed texts, the rows whose text mixes translations with choices,
    // and the quote, whose labels and amounts were turned into text when it was drawn. showQuote()
    // only redraws the state the cubit already has and sends no request.
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        refresh();
        showQuote(m_create.state());
    }
    QWidget::changeEvent(event);
}

// Redraws the choice-dependent rows from the members and is called after a choice or the catalogue
// changes. It does not fetch a quote itself; callers whose change affects the price call
// maybeFetchQuote() afterwards.
void CustomerOrderbPage::refresh()
{
    if (m_typeRow) {
        // The row exists only for exchanges that offer both sizes, where pickCylinderType() sets
        // one of two kinds. Anything other than "refill_exchange" is therefore shown as half, and
        // no kind as an empty value.
        const QString value = !m_kind                         ? QString()
                              : *m_kind == u"refill_exchange" ? l10n::full(this)
                                                              : l10n::stockHalfLbl(this);
        m_typeRow->setValue(value);
    }
    const bool newCylinder = m_kind == u"new_cylinder";
    m_insuranceRow->setVisible(newCylinder);
    m_insuranceRow->setValue(m_insuranceDocumentId ? l10n::insuranceDocumentAttached(this)
                                                   : QString(),
                             bool(m_insuranceDocumentId));
    m_recipientRow->setLabel(m_recipient ? l10n::recipientName(this) + QStringLiteral(": ") +
                                               m_recipient->name
                                         : l10n::orderForSomeoneElse(this));
    m_qtyValue->setText(formatNumberBasedOnLocale(this, m_qty));
    m_stepper->setQty(m_qty);
    refreshNoCharge();
    refreshReturnedRows();
    refreshLoyalty();
    // Checked on every refresh, because a new kind or a newly loaded catalogue may be what finally
    // makes a brand available.
    scheduleBrandAssignment();
}

void CustomerOrderbPage::refreshNoCharge()
{
    if (!m_noChargeChips)
        return;
    QStringList names;
    for (const CylinderBrandModel &brand : rules().noChargeBrands())
        names.push_back(brand.name);
    // refresh() runs on each tap of the quantity buttons, while the free brands depend only on the
    // coverage and the catalogue. Comparing names first avoids rebuilding the same chips each
    // time.
    if (names == noChargeNames())
        return;
    delete m_noChargeChips;
    m_noChargeChips = new FlowRow(Spacing::s6);
    for (const QString &name : std::as_const(names))
        m_noChargeChips->add(new BrandChip(name));
    static_cast<VornaCard *>(m_noChargeBox)->addWidget(m_noChargeChips);
    m_noChargeChips->setVisible(!names.isEmpty());
}

QStringList CustomerOrderbPage::noChargeNames() const
{
    QStringList names;
    if (!m_noChargeChips)
        return names;
    for (const BrandChip *chip :
         m_noChargeChips->findChildren<BrandChip *>(QString(), Qt::FindDirectChildrenOnly))
        names.push_back(chip->text());
    return names;
}

// Keeps one row per cylinder and fills each with its chosen or default brand. Without a kind the
// section is hidden and its rows are left as they were; the next call with a kind brings them up
// to date.
void CustomerOrderbPage::refreshReturnedRows()
{
    if (!m_returnedSection)
        return;
    const bool shown = m_kind.has_value();
    m_returnedSection->setVisible(shown);
    if (!shown)
        return;
    const ComposerRules composer = rules();
    // Rows are added and removed only at the end. Each row's tap callback holds the index it was
    // created with, so taking a row from the middle would make later rows edit the wrong cylinder.
    while (int(m_returnedRows.size()) > m_qty) {
        ComposerFormRow *row = m_returnedRows.back();
        m_returnedRows.pop_back();
        m_returnedList->removeWidget(row);
        // deleteLater() destroys the row only when control is back in the event loop, so it is
        // hidden now to vanish at once.
        row->hide();
        row->deleteLater();
    }
    while (int(m_returnedRows.size()) < m_qty) {
        const int index = int(m_returnedRows.size());
        auto *row = new ComposerFormRow({}, [this, index] { launch(pickReturnedBrand(index)); });
        m_returnedRows.push_back(row);
        m_returnedList->addWidget(row);
    }
    const QString cylinderWord =
        isNepali(this) ? QStringLiteral("सिलिन्डर ") : QStringLiteral("Cylinder ");
    for (int index = 0; index < m_qty; ++index) {
        const std::optional<CylinderBrandModel> back =
            composer.returnedBrandAt(index, m_returnedBrands);
        ComposerFormRow *row = m_returnedRows[std::size_t(index)];
        row->setValue(back ? back->name : QString());
        row->setLabel(cylinderWord + QString::number(index + 1));
    }
    // Brands the customer never picked count too: if the default brand is not free, its name
    // appears in the note even when every slot is empty.
    const QStringList paid = composer.paidExchangeBrandNames(m_qty, m_returnedBrands);
    m_paidNote->setVisible(!paid.isEmpty());
    if (!paid.isEmpty())
        m_paidNote->setText(l10n::exchangePaidBrandNote(this, paid.join(QStringLiteral(", "))));
}

QString CustomerOrderbPage::paidNote() const
{
    // isHidden() reflects the note's own show or hide, so the text is returned even while the page
    // itself is not on screen.
    return m_paidNote && !m_paidNote->isHidden() ? m_paidNote->text() : QString();
}

// Points can be redeemed only on an exchange, and only once a loaded summary allows it. Until the
// summary arrives the answer is no.
bool CustomerOrderbPage::canRedeemNow() const
{
    return m_exchange && m_loyalty && m_loyalty->allowsRedemption();
}

void CustomerOrderbPage::refreshLoyalty()
{
    m_loyaltySection->setVisible(m_loyalty.has_value());
    if (!m_loyalty)
        return;
    // The card also appears for new cylinders, but with a note in place of the balance and with
    // the switch disabled by canRedeemNow().
    m_loyaltyHint->setText(
        m_exchange ? l10n::redeemPointsToggleHint(this, m_loyalty->balance,
                                                  m_loyalty->pointsRequiredForRedemption)
                   : l10n::redeemPointsNewCylinderNote(this));
    m_redeemSwitch->setDisabled(!canRedeemNow());
    m_redeemSwitch->setValue(m_redeem);
    m_redeemSwitch->setAccessibleName(l10n::redeemPointsToggle(this));
}

QCoro::Task<void> CustomerOrderbPage::loadLoyaltySummary()
{
    const Owner owner(this);
    const LoyaltyRepository repository = LoyaltyRepository().ownedBy(owner);
    auto summary = co_await owner.attempt(asApiFailure(repository.getSummary()));
    // A failed load is dropped without a message: the points are an extra, and the order can be
    // composed without them.
    if (!summary)
        co_return;
    m_loyalty = *summary;
    refreshLoyalty();
}

// Picks a brand for the customer once a kind is known and the dealer has an eligible one. The work
// is put off to the event loop, so it does not run inside the refresh() that asked for it, nor
// inside the constructor. m_assignmentScheduled keeps several refreshes in one turn from queuing
// several assignments.
void CustomerOrderbPage::scheduleBrandAssignment()
{
    if (m_assignmentScheduled || !rules().brandToAssign(m_kind, m_brand))
        return;
    m_assignmentScheduled = true;
    // Passing this as the context drops the callback if the page is destroyed before the timer
    // fires.
    QTimer::singleShot(0, this, [this] {
        m_assignmentScheduled = false;
        if (m_brand)
            return;
        // Asked again rather than carried over from the check above, because the kind or the
        // catalogue may have changed before the callback ran.
        m_brand = rules().brandToAssign(m_kind, m_brand);
        if (!m_brand)
            return;
        // This refresh cannot start a loop: m_brand is now set, so brandToAssign() gives none and
        // nothing more is scheduled. The quote is fetched here because, before a brand existed,
        // there were no lines to price.
        refresh();
        maybeFetchQuote();
    });
}

// Redraws the quote area from nothing for each state: a flame while loading, a message with a
// retry link on error, or the priced lines and total. A state that carries no quote, such as the
// one after a reset, leaves the area empty.
void CustomerOrderbPage::showQuote(const OrderCreateState &state)
{
    retireLayoutItems(m_quoteBox);
    // The button belonged to the items just retired, so the pointer must not outlive them.
    m_quoteRetry = nullptr;
    if (state.is<OrderCreateQuoteLoading>()) {
        m_quoteBox->addWidget(new IgnitingFlame(kQuoteFlameSize), 0, Qt::AlignHCenter);
        return;
    }
    if (const auto *error = state.as<OrderCreateQuoteError>()) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(Spacing::s8);
        line->addWidget(new KitGlyph({.name = QStringLiteral("error_outline")}, IconSize::s20,
                                     ColorRole::danger));
        auto *text = composerText(TextLook{TextStyleName::smRegular, ColorRole::danger},
                                  messageCode(error->code, this));
        line->addWidget(text, 1);
        m_quoteRetry = new CusButton({.label = l10n::retry(this),
                                      .variant = CusButtonVariant::link,
                                      .onPressed = [this] { maybeFetchQuote(); }});
        line->addWidget(m_quoteRetry);
        m_quoteBox->addWidget(row);
        // Tells assistive technology about the error, which would otherwise appear silently. It is
        // sent after the row has joined the page, so the text is already part of it.
        QAccessibleEvent alert(text, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        return;
    }
    const OrderQuoteModel *quote = quoteOf(state);
    if (!quote)
        return;
    // Adds a label and an amount as one row. The amount uses the label's style plus tabular
    // numerals, whose equal digit widths keep the figures lined up from row to row.
    const auto addRow = [this](const QString &label, const QString &value, bool total) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(Spacing::s8);
        auto style = [total](const VornaTheme &t) {
            return total ? mdSemibold(t.textPrimary) : smRegular(t.textPrimary);
        };
        line->addWidget(composerText(style, label), 1);
        auto *amount = new KitText(
            {.text = value,
             .style = [style](const VornaTheme &t) { return withTabularNums(style(t)); },
             .alignment = Qt::AlignRight});
        line->addWidget(amount);
        m_quoteBox->addWidget(row);
    };
    // Both the line amounts and the total come from the quote; nothing is added up here, so the
    // page shows the very figure that submit() sends as the expected total.
    for (const OrderLineModel &line : quote->lines)
        addRow(orderLineSummary(this, line), npr(this, double(line.lineTotal)), false);
    m_quoteBox->addWidget(new KitDivider);
    addRow(l10n::totalAmount(this), npr(this, double(quote->totals.grandTotal)), true);
}

QStringList CustomerOrderbPage::quoteTexts() const
{
    QStringList texts;
    for (const KitText *text : m_quoteBox->parentWidget()->findChildren<KitText *>()) {
        if (!text->isHidden())
            texts.push_back(text->text());
    }
    return texts;
}

// Used when asking for a quote, when checking that it is current and when submitting, so all three
// see the choices through the same rules. Empty while the kind or the brand is missing.
std::vector<OrderLineModel> CustomerOrderbPage::currentLines() const
{
    return rules().lines(m_kind, m_brand, m_qty, m_returnedBrands);
}

QString CustomerOrderbPage::currentLocationRaw() const
{
    // The recipient's address wins over the page's location; a recipient without an address keeps
    // the order at the page's own.
    if (m_recipient && m_recipient->address)
        return m_recipient->address->locationRaw;
    return m_locationRaw;
}

std::optional<CustomerOrderbPage::Position> CustomerOrderbPage::position() const
{
    const QString raw = currentLocationRaw();
    // Must come before the split: parts[1] exists only if the text has a comma. For example,
    // "27.70, 85.32" gives latitude 27.70 and longitude 85.32, with the space trimmed.
    if (!GetSetStorage::hasValidCoordinates(raw))
        return std::nullopt;
    const QStringList parts = raw.split(u',');
    return Position{parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble()};
}

// Asks for a price for the present choices if they are complete. Returns none when a request was
// launched, otherwise the text that tells the customer what is missing. Callers reacting to a
// choice ignore that text, so an unfinished form stays quiet; explainMissingQuote() shows it.
std::optional<QString> CustomerOrderbPage::maybeFetchQuote()
{
    std::vector<OrderLineModel> lines = currentLines();
    if (lines.empty()) {
        // The quantity never falls below 1 on this page, so empty lines mean a missing kind or
        // brand. The reasons run from the earliest gap: no kind yet, then a dealer without an
        // eligible brand, then a brand that simply is not set.
        if (!m_kind)
            return l10n::ledgerTypeLbl(this);
        if (rules().eligibleBrands(m_kind).empty())
            return l10n::noBrandsAvailableForThisDealer(this);
        return l10n::selectCylinderBrand(this);
    }
    const std::optional<Position> at = position();
    if (!at)
        return l10n::chooseYourLocation(this);
    // Remembers what the coming quote is for, so continueToPayment() can compare it later. The
    // lines are copied here because the next statement moves them away.
    m_quotedFor = QuotedFor{lines, m_redeem, at->lat, at->lng};
    launch(m_create.fetchQuote(std::move(lines), m_redeem, at->lat, at->lng));
    return std::nullopt;
}

// Answers a tap on the continue button when no usable quote is at hand. While one is loading it
// does nothing, as the flame already shows that. After an error it repeats the message with a
// retry. Otherwise it tries to fetch, and speaks up only if that was impossible, so with complete
// choices the tap simply starts a new quote.
void CustomerOrderbPage::explainMissingQuote()
{
    const OrderCreateState &state = m_create.state();
    if (state.is<OrderCreateQuoteLoading>())
        return;
    if (const auto *error = state.as<OrderCreateQuoteError>()) {
        showSnack(
            this, messageCode(error->code, this), SnackType::error,
            {.actionLabel = l10n::retry(this), .actionOnPressed = [this] { maybeFetchQuote(); }});
        return;
    }
    if (const std::optional<QString> reason = maybeFetchQuote())
        showSnack(this, *reason, SnackType::error);
}

void CustomerOrderbPage::continueToPayment()
{
    const OrderQuoteModel *quote = quoteOf(m_create.state());
    const std::optional<Position> at = position();
    // A quote counts only if it was requested for the same lines, points choice and coordinates:
    // one asked for two exchanged cylinders does not match three lines now. Comparing the doubles
    // exactly works because equal location text parses to equal numbers.
    const bool current = quote && at && m_quotedFor &&
                         *m_quotedFor == QuotedFor{currentLines(), m_redeem, at->lat, at->lng};
    if (!current)
        return explainMissingQuote();
    submit(*quote);
}

// Packs the quote and the choices into a draft. The quote lives in the cubit's state, so its
// dealer and total are copied into the draft here, before the payment page can set off further
// state changes.
void CustomerOrderbPage::submit(const OrderQuoteModel &quote)
{
    const std::vector<OrderLineModel> lines = currentLines();
    const std::optional<Position> at = position();
    // position() and the lines are worked out anew here, so the method does not lean on its caller
    // having checked them.
    if (!m_kind || lines.empty() || !at)
        return;
    // One flag picks both the structured address and the location text, so the two cannot come
    // from different places: both are the recipient's or both the customer's own.
    const bool recipientAddress = m_recipient && m_recipient->address;
    const AddressState address =
        recipientAddress ? m_recipient->address->toAddressState() : m_addressBook.currentAddress();
    const QString text = recipientAddress ? m_recipient->address->location : m_location;
    nlohmann::ordered_json delivery =
        deliveryRequestMap(text, address, m_coverage.offering(), m_note->text().trimmed());
    nlohmann::ordered_json contact = contactRequestMap(m_recipient, m_role.phoneNumber());
    OrderDraftModel draft{.dealerId = quote.dealerId,
                          .order = {.contact = std::move(contact),
                                    .delivery = std::move(delivery),
                                    .expectedTotal = quote.totals.grandTotal,
                                    .lat = at->lat,
                                    .lng = at->lng,
                                    .lines = lines,
                                    .redeemLoyaltyPoints = m_redeem,
                                    .insuranceDocumentId = m_insuranceDocumentId}};
    launch(pushPayment(std::move(draft)));
}

// Takes the draft by value: a coroutine keeps its parameters while suspended, whereas a reference
// to submit()'s local would dangle once submit() returns.
QCoro::Task<void> CustomerOrderbPage::pushPayment(OrderDraftModel draft)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    QCoro::Task<void> push = navigator->push(kPaymentRoute, std::move(draft));
    co_await owner.call(std::move(push));
}

void CustomerOrderbPage::incrementQty()
{
    if (m_qty >= kComposerMaxQty)
        return;
    // Growing the list adds an empty slot at the end, so the new cylinder starts with the default
    // brand. New-cylinder orders return nothing and keep no slots.
    ++m_qty;
    if (m_exchange)
        m_returnedBrands = ComposerRules::resized(m_qty, std::move(m_returnedBrands));
    refresh();
    maybeFetchQuote();
}

void CustomerOrderbPage::decrementQty()
{
    if (m_qty <= 1)
        return;
    // Shrinking drops the last cylinder's choice for good: going from 3 to 2 and back to 3 gives
    // the third cylinder the default brand again.
    --m_qty;
    if (m_exchange)
        m_returnedBrands = ComposerRules::resized(m_qty, std::move(m_returnedBrands));
    refresh();
    maybeFetchQuote();
}

QCoro::Task<void> CustomerOrderbPage::pickCylinderType()
{
    const Owner owner(this);
    const DealerOffering offering = m_coverage.offering();
    auto sheet = CylinderHalfFullBottomSheet::show(this, offering.sellsFullCylinder,
                                                   offering.sellsHalfCylinder);
    const std::optional<QString> choice = co_await owner.call(std::move(sheet));
    if (!choice)
        co_return;
    m_kind = *choice == u"Full" ? QStringLiteral("refill_exchange") : QStringLiteral("half_refill");
    // The brand has to be cleared before refresh(), since a new one is assigned only while none is
    // set, and the old one may not be eligible for the new kind. The returned brands start over as
    // well, even if the same type is picked again.
    m_brand.reset();
    m_returnedBrands.clear();
    refresh();
    // Clears the price of the old type. No quote is requested here: the assignment that refresh()
    // scheduled runs later from the event loop and fetches one, so this reset cannot wipe out its
    // result.
    m_create.reset();
}

QCoro::Task<void> CustomerOrderbPage::pickReturnedBrand(int index)
{
    const Owner owner(this);
    // Offers all real brands, not just the eligible ones: what the customer hands back is not
    // limited to what the dealer delivers.
    auto sheet = BrandPickerBottomSheet::show(this, rules().realBrands());
    const std::optional<CylinderBrandModel> picked = co_await owner.call(std::move(sheet));
    if (!picked)
        co_return;
    // The list stays empty until a quantity change or a pick, so it is brought to full size before
    // a slot is written.
    m_returnedBrands = ComposerRules::resized(m_qty, std::move(m_returnedBrands));
    // The quantity may have dropped while the sheet was open; a pick for a cylinder that no longer
    // exists is then discarded.
    if (index < int(m_returnedBrands.size()))
        m_returnedBrands[std::size_t(index)] = *picked;
    refresh();
    maybeFetchQuote();
}

QCoro::Task<void> CustomerOrderbPage::orderForSomeoneElse()
{
    const Owner owner(this);
    auto ask = OrderForSomeoneElseSheet::askRecipient(this, m_recipient);
    if (!co_await owner.call(std::move(ask)))
        co_return;
    refresh();
    // A recipient's address can move the delivery point, and the coordinates are part of the quote
    // request, so the price is asked for again.
    maybeFetchQuote();
}

QCoro::Task<void> CustomerOrderbPage::captureInsuranceDocument()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const InsuranceDocumentCaptureArgs capture{.docType = QStringLiteral("beema"), .title = {}};
    auto push = navigator->push(kInsuranceDocumentCaptureRoute, capture);
    const std::optional<QString> id = co_await owner.call(std::move(push));
    // Coming back without an id leaves an earlier attached document in place.
    if (!id)
        co_return;
    m_insuranceDocumentId = *id;
    // No new quote is needed: the document goes into the draft but is not among the inputs of the
    // quote request.
    refresh();
}

}  // namespace vorna
