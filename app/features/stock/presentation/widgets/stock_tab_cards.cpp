/*
 * Builds the widgets that show stock balances and movements. The free functions read their models
 * while they run and return widgets without a parent, which the caller owns until a layout or
 * parent takes them; a changed model needs a newly built widget. Several of them fill the column()
 * of a StockTapCard, which serves as plain display when it gets no onTap. StockPendingReviewCard
 * differs in that it listens to a cubit and switches its own buttons while it lives.
 */
#include "stock_tab_cards.h"

#include "features/stock/presentation/stock_pending_cubit.h"
#include "features/stock/presentation/stock_texts.h"
#include "stock_pill.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_icon_button.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Shared by the fill and focus ring of StockTapCard and by the ground of StockPendingReviewCard,
// so that their corners match.
constexpr qreal kStockCardRadius = 14;
constexpr int kLowDotSize = 8;

KitText *stockText(const QString &text, TextStyleName type, ColorRole color,
                   Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0)
{
    return new KitText({.text = text,
                        .style = TextLook{type, color},
                        .alignment = alignment,
                        .maxLines = maxLines});
}

// A small dot in the alert colour.
class LowStockDot final : public QWidget
{
public:
    // A plain QWidget has no size hint of its own, so without a fixed size a layout could squeeze
    // the dot to nothing.
    LowStockDot() { setFixedSize(kLowDotSize, kLowDotSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is read from the theme at each paint, so nothing has to be stored or updated
        // here when the theme changes.
        painter.setBrush(VornaTheme::of(this).danger);
        painter.drawEllipse(rect());
    }
};

// The three counts of a balance as equal columns, or one above the other when stacked.
QBoxLayout *countsLayout(bool stacked)
{
    // The casts give both branches one type; the conditional operator finds no common type for the
    // two layout pointers by itself.
    auto *layout = stacked ? static_cast<QBoxLayout *>(new QVBoxLayout)
                           : static_cast<QBoxLayout *>(new QHBoxLayout);
    layout->setSpacing(Spacing::s8);
    return layout;
}

// A thin line in the border colour between two counts.
QWidget *verticalRule()
{
    auto *rule = new RoundedPanel({.fill = [](const VornaTheme &t) { return t.border; }});
    rule->setFixedWidth(1);
    return rule;
}

// Builds one cell of stockBrandGrid from top to bottom: the label line with its dot and settings
// button, the total, then the three counts. Both callbacks arrive already bound to the brand, so
// the card needs no id of its own.
QWidget *brandCard(const QWidget *context, const StockBrandBalanceModel &balance, bool selected,
                   std::function<void()> onTap, std::function<void()> onEdit, bool stacked)
{
    auto *card = new StockTapCard({.onTap = std::move(onTap), .selected = selected});
    QVBoxLayout *column = card->column();
    column->setSpacing(Spacing::s8);
    auto *top = new QHBoxLayout;
    top->setSpacing(Spacing::s6);
    top->addWidget(stockText(stockBrandLabel(context, balance), TextStyleName::smSemibold,
                             ColorRole::textPrimary, Qt::AlignLeft, 1),
                   1);
    if (balance.isLow())
        top->addWidget(new LowStockDot, 0, Qt::AlignVCenter);
    if (!balance.isOther() && onEdit) {
        auto *settings = new VornaIconButton({.icon = {QStringLiteral("settings"), true},
                                              .iconSize = 18,
                                              .color = ColorRole::textSecondary,
                                              .side = 28,
                                              .onTap = std::move(onEdit)});
        settings->setToolTip(l10n::stockPolicyTitle(context));
        // The brand is added to the spoken name because each card's button has the same tooltip,
        // and a screen reader could not tell them apart otherwise.
        settings->setAccessibleName(l10n::stockPolicyTitle(context) + QStringLiteral(", ") +
                                    stockBrandLabel(context, balance));
        top->addWidget(settings, 0, Qt::AlignVCenter);
    }
    // The widgets in top have had no parent so far; joining the layout to the column makes the
    // card their parent.
    column->addLayout(top);
    column->addWidget(stockText(formatNumberBasedOnLocale(context, balance.total()),
                                TextStyleName::xlSemibold, ColorRole::primaryOnSurface));
    QBoxLayout *counts = countsLayout(stacked);
    const std::pair<qint64, QString> stats[] = {{balance.full, l10n::stockFullLbl(context)},
                                                {balance.half, l10n::stockHalfLbl(context)},
                                                {balance.empty, l10n::stockEmptyLbl(context)}};
    for (const auto &[count, label] : stats) {
        auto *stat = new QVBoxLayout;
        stat->setSpacing(0);
        stat->addWidget(stockText(formatNumberBasedOnLocale(context, count),
                                  TextStyleName::smSemibold, ColorRole::textPrimary));
        stat->addWidget(stockText(label, TextStyleName::xsRegular, ColorRole::textTertiary));
        // An equal stretch of 1 for each count keeps the three columns level in width when they
        // stand side by side.
        counts->addLayout(stat, 1);
    }
    column->addLayout(counts);
    card->setAccessibleName(brandCardSpokenLabel(context, balance));
    return card;
}

}  // namespace

// The base class is initialised before the members, so it reads args.onTap while args is still
// whole; only then is args moved into m_args. The body must therefore use m_args.
StockTapCard::StockTapCard(Args args, QWidget *parent)
    : KitPressable(args.onTap, parent)
    , m_args(std::move(args))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(m_args.padding, m_args.padding, m_args.padding, m_args.padding);
    // A card without a callback takes no taps, which lets the detail and purchases cards use this
    // class for its surface alone.
    setTapEnabled(bool(m_args.onTap));
}

void StockTapCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &t = theme();
    const qreal width = 1.5;
    // A pen is drawn centred on its path, so the box is drawn in by half the pen, 0.75 on each
    // side. On a card 100 wide it runs from 0.75 to 99.25 and the outline fills 0 to 100; without
    // the inset its outer half would be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(resolveColor(m_args.fill, t));
    // The selection shows only through the pen colour, so a card with outlined off looks the same
    // whether it is selected or not.
    painter.setPen(m_args.outlined ? QPen(m_args.selected ? t.accent : t.border, width)
                                   : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, kStockCardRadius, kStockCardRadius);
    // Painted last so that the fill does not cover it, and given the full rect rather than the
    // inset box.
    paintFocusRing(painter, QRectF(rect()), kStockCardRadius);
}

QString signedStockCount(const StockMovementModel &movement)
{
    // The three kinds count alike: 2 full, 0 half and 1 empty make 3, which becomes -3 for a sent
    // movement.
    qint64 count = movement.qtyFull + movement.qtyHalf + movement.qtyEmpty;
    if (movement.isSent())
        count = -count;
    // QString::number writes the minus itself, so only the plus is added by hand, and zero stays
    // unsigned. It also writes plain digits, unlike the counts that go through
    // formatNumberBasedOnLocale.
    return count >= 1 ? u'+' + QString::number(count) : QString::number(count);
}

// Follows the order of the card as seen: brand, total, full, half, empty. The parts are joined
// with commas so that they are read as one list, and the low-stock warning follows a full stop as
// a sentence of its own. It stands in for the dot, which carries no text.
QString brandCardSpokenLabel(const QWidget *context, const StockBrandBalanceModel &balance)
{
    QString label = stockBrandLabel(context, balance);
    label += QStringLiteral(", ") + l10n::nocTotalLbl(context) + u' ' +
             formatNumberBasedOnLocale(context, balance.total());
    label += QStringLiteral(", ") + l10n::stockFullLbl(context) + u' ' +
             formatNumberBasedOnLocale(context, balance.full);
    label += QStringLiteral(", ") + l10n::stockHalfLbl(context) + u' ' +
             formatNumberBasedOnLocale(context, balance.half);
    label += QStringLiteral(", ") + l10n::stockEmptyLbl(context) + u' ' +
             formatNumberBasedOnLocale(context, balance.empty);
    if (balance.isLow())
        label += QStringLiteral(". ") + l10n::stockLowBannerBody(context);
    return label;
}

QWidget *stockBrandChip(const QString &label, bool selected, std::function<void()> onTap,
                        std::function<void()> onLongPress)
{
    // The chip's own bool is dropped, since the caller decides what a tap means and passes the
    // selected state in when it builds the chip.
    auto *chip = new CusFilterChip(label, selected, [onTap = std::move(onTap)](bool) { onTap(); });
    if (onLongPress) {
        // Qt emits customContextMenuRequested only under this policy. It is set just when there is
        // a callback, so other chips keep the default handling of a context menu.
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        // With the chip as the context object, the connection and the callback it holds end when
        // the chip is destroyed. The requested position is not used.
        QObject::connect(chip, &QWidget::customContextMenuRequested, chip,
                         [onLongPress = std::move(onLongPress)] { onLongPress(); });
    }
    return chip;
}

// Walks the balances in steps of perRow and lays each step out as its own row, so the order of the
// vector is the reading order: left to right, then down.
QWidget *stockBrandGrid(const QWidget *context, const std::vector<StockBrandBalanceModel> &balances,
                        const std::optional<QString> &selectedId,
                        std::function<void(const QString &)> onSelect,
                        std::function<void(const QString &, const QString &)> onEdit, bool stacked,
                        int gap)
{
    auto *grid = new QWidget;
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(gap);
    const std::size_t perRow = stacked ? 1 : 2;
    for (std::size_t first = 0; first < balances.size(); first += perRow) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        for (std::size_t index = first; index < first + perRow; ++index) {
            if (index >= balances.size()) {
                // Fills the free place in an odd last row. With three balances in pairs, the
                // second row starts at index 2 and index 3 is past the end; the stretch takes that
                // half, so the third card is not spread over the full width. With one card to a
                // row this is not reached.
                row->addStretch(1);
                continue;
            }
            const StockBrandBalanceModel &balance = balances[index];
            // The id and name are copied because the callbacks run long after this loop, when the
            // caller's vector may be gone; capturing balance by reference would leave them
            // dangling.
            const QString id = balance.brandId;
            const QString name = balance.brandName;
            // Without a selectedId no card is selected. The top alignment lets each card keep its
            // own height instead of being stretched to that of a taller neighbour.
            row->addWidget(brandCard(
                               context, balance, selectedId && *selectedId == id,
                               [onSelect, id] { onSelect(id); },
                               [onEdit, id, name] { onEdit(id, name); }, stacked),
                           1, Qt::AlignTop);
        }
        rows->addLayout(row);
    }
    return grid;
}

QWidget *stockBrandDetailCard(const QWidget *context, const StockBrandBalanceModel &balance,
                              const std::optional<QString> &title, bool stacked,
                              std::function<void()> onEdit)
{
    auto *card = new StockTapCard({});
    // The card has no action of its own, so it is kept out of the keyboard's focus order; the
    // settings button inside it is a separate widget and is not affected.
    card->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout *column = card->column();
    column->setSpacing(Spacing::s12);
    auto *header = new QHBoxLayout;
    header->addWidget(stockText(title.value_or(stockBrandLabel(context, balance)),
                                TextStyleName::mdSemibold, ColorRole::textPrimary),
                      1, Qt::AlignVCenter);
    if (onEdit)
        header->addWidget(new CusButton({.labelKey = &l10n::stockPolicyTitle,
                                         .glyph = {QStringLiteral("settings"), true},
                                         .variant = CusButtonVariant::link,
                                         .onPressed = std::move(onEdit)}));
    column->addLayout(header);
    QBoxLayout *counts = countsLayout(stacked);
    const std::pair<qint64, QString> stats[] = {{balance.full, l10n::stockFullLbl(context)},
                                                {balance.half, l10n::stockHalfLbl(context)},
                                                {balance.empty, l10n::stockEmptyLbl(context)}};
    bool first = true;
    for (const auto &[count, label] : stats) {
        // The rule goes before each count but the first, which gives two rules for three counts.
        // When stacked there are none, as an upright line would not divide counts that stand one
        // above the other.
        if (!first && !stacked)
            counts->addWidget(verticalRule());
        first = false;
        auto *stat = new QVBoxLayout;
        stat->setSpacing(Spacing::s2);
        stat->addWidget(
            stockText(label.toUpper(), TextStyleName::xsMedium, ColorRole::textTertiary));
        stat->addWidget(stockText(formatNumberBasedOnLocale(context, count),
                                  TextStyleName::xlSemibold, ColorRole::textPrimary));
        counts->addLayout(stat, 1);
    }
    column->addLayout(counts);
    column->addWidget(new KitDivider);
    auto *total = new QHBoxLayout;
    total->addWidget(
        stockText(l10n::nocTotalLbl(context), TextStyleName::smMedium, ColorRole::textSecondary), 1,
        Qt::AlignVCenter);
    total->addWidget(stockText(formatNumberBasedOnLocale(context, balance.total()),
                               TextStyleName::xlSemibold, ColorRole::primaryOnSurface,
                               Qt::AlignRight));
    column->addLayout(total);
    return card;
}

QWidget *stockPurchasesCard(const QWidget *context,
                            const std::vector<StockBrandBalanceModel> &balances, qint64 total)
{
    auto *card = new StockTapCard({});
    card->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout *column = card->column();
    column->setSpacing(Spacing::s10);
    auto *header = new QHBoxLayout;
    header->addWidget(stockText(l10n::stockPurchasesTitle(context), TextStyleName::mdSemibold,
                                ColorRole::textPrimary),
                      1);
    // The total is the caller's figure and is not summed from the rows below. The conversion to
    // double keeps whole amounts exact up to 2^53.
    header->addWidget(stockText(npr(context, double(total)), TextStyleName::mdSemibold,
                                ColorRole::primaryOnSurface, Qt::AlignRight));
    column->addLayout(header);
    // The unit is chosen by language here, while the title above it comes from l10n, so another
    // language needs a change in this line too.
    const QString unit = isNepali(context) ? QStringLiteral("सिलिन्डर") : QStringLiteral("cyl");
    for (const StockBrandBalanceModel &balance : balances) {
        // The amount alone decides: a brand with a purchaseQty but an amount of zero or less gets
        // no row.
        if (balance.purchaseAmount <= 0)
            continue;
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s8);
        row->addWidget(stockText(stockBrandLabel(context, balance), TextStyleName::smRegular,
                                 ColorRole::textPrimary),
                       1);
        row->addWidget(
            stockText(formatNumberBasedOnLocale(context, balance.purchaseQty) + u' ' + unit,
                      TextStyleName::smRegular, ColorRole::textSecondary));
        row->addWidget(stockText(npr(context, double(balance.purchaseAmount)),
                                 TextStyleName::smSemibold, ColorRole::textPrimary,
                                 Qt::AlignRight));
        column->addLayout(row);
    }
    return card;
}

// Sets out up to three lines and keeps their texts in locals, which are used again for the spoken
// name at the end. It returns the card type rather than QWidget, so a caller can reach column()
// and isSelected().
StockTapCard *stockMovementRow(const QWidget *context, const StockMovementModel &movement,
                               std::function<void()> onTap)
{
    auto *card = new StockTapCard({.onTap = std::move(onTap), .padding = Spacing::s12});
    QVBoxLayout *column = card->column();
    column->setSpacing(Spacing::s4);
    // The day is taken in Nepal's time, 5:45 ahead of UTC, whatever the machine's zone: a movement
    // at 18:30 UTC falls at 00:15 there and so shows the next date.
    const QString day = formatInKathmandu(movement.occurredAt, QStringLiteral("yyyy-MM-dd"));
    const QString direction = stockDirectionLabel(context, movement);
    auto *first = new QHBoxLayout;
    first->setSpacing(Spacing::s8);
    first->addWidget(stockText(day, TextStyleName::xsRegular, ColorRole::textSecondary));
    first->addWidget(
        stockPill(direction, movement.isSent() ? ColorRole::accentTint : ColorRole::surfaceMuted,
                  movement.isSent() ? ColorRole::onAccentTint : ColorRole::textSecondary));
    first->addStretch(1);
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(
        stockText(movement.brandNameSnapshot, TextStyleName::smSemibold, ColorRole::textPrimary),
        1);
    const QString count = signedStockCount(movement);
    second->addWidget(
        stockText(count, TextStyleName::mdSemibold, ColorRole::primaryOnSurface, Qt::AlignRight));
    column->addLayout(second);
    // A note takes the place of the counterparty, so the two are not shown together; with neither,
    // the third line is left out along with its glyph.
    const QString third = movement.note.isEmpty() ? movement.counterpartyLabel : movement.note;
    if (!third.isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s4);
        line->addWidget(
            stockText(third, TextStyleName::xsRegular, ColorRole::textSecondary, Qt::AlignLeft, 1),
            1);
        if (movement.orderId)
            line->addWidget(
                new KitGlyph({QStringLiteral("pedal_bike")}, 16, ColorRole::textSecondary));
        column->addLayout(line);
    }
    // Built from the same locals as the labels, so that what is spoken matches what is shown, the
    // sign of the count included.
    card->setAccessibleName(
        QStringList{day, direction, movement.brandNameSnapshot, count, third}.join(
            QStringLiteral(", ")));
    return card;
}

QWidget *stockLowBanner()
{
    auto *banner =
        new RoundedPanel({.radius = 12, .fill = [](const VornaTheme &t) { return t.accentTint; }});
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(Spacing::s14, Spacing::s12, Spacing::s14, Spacing::s12);
    row->setSpacing(Spacing::s10);
    row->addWidget(new KitGlyph({QStringLiteral("warning")}, 20, ColorRole::onAccentTint), 0,
                   Qt::AlignTop);
    // The text is given as a key and not as a finished string, which is why this function needs no
    // context widget.
    row->addWidget(
        new KitText({.key = &l10n::stockLowBannerBody,
                     .style = TextLook{TextStyleName::smMedium, ColorRole::onAccentTint}}),
        1);
    return banner;
}

// The entry is read only here and not kept, so its texts stay as they are for the life of the
// card. They are looked up with parent as the context. Both buttons start with empty arguments and
// get their labels and actions from showDeciding().
StockPendingReviewCard::StockPendingReviewCard(int count, const StockMovementModel &entry,
                                               StockPendingCubit &pending,
                                               std::function<void(bool)> onDecide,
                                               std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_onDecide(std::move(onDecide))
    , m_summary(new StockTapCard({.onTap = std::move(onOpen),
                                  .fill = ColorRole::transparent,
                                  .padding = Spacing::s4,
                                  .outlined = false}))
    , m_decline(new CusButton({}))
    , m_approve(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s10, Spacing::s10, Spacing::s10, Spacing::s12);
    column->setSpacing(Spacing::s8);
    // The summary is a transparent card without an outline, so the tint painted by paintEvent()
    // shows through and the two look like one surface, while only the summary part opens the
    // entry.
    QVBoxLayout *summary = m_summary->column();
    summary->setSpacing(Spacing::s4);
    auto *title = new QHBoxLayout;
    title->addWidget(stockText(l10n::stockPendingReviewTitle(parent), TextStyleName::smSemibold,
                               ColorRole::onAccentTint),
                     1);
    title->addWidget(stockText(l10n::stockPendingCount(parent, count), TextStyleName::smSemibold,
                               ColorRole::onAccentTint, Qt::AlignRight));
    summary->addLayout(title);
    const QString brandLine =
        entry.brandNameSnapshot + QStringLiteral(" · ") + stockDirectionLabel(parent, entry);
    summary->addWidget(stockText(brandLine, TextStyleName::mdSemibold, ColorRole::textPrimary));
    const QString counts = stockCountsSummary(parent, entry);
    summary->addWidget(stockText(counts, TextStyleName::smRegular, ColorRole::textSecondary));
    m_summary->setAccessibleName(l10n::stockPendingReviewTitle(parent) + QStringLiteral(", ") +
                                 l10n::stockPendingCount(parent, count) + QStringLiteral(", ") +
                                 brandLine + QStringLiteral(", ") + counts);
    column->addWidget(m_summary);
    // Side by side while both labels fit, else Decline over Approve.
    column->addWidget(new ButtonPair(m_decline, m_approve));
    // The callback captures this, so the subscription is held in a member and lasts no longer than
    // the card.
    m_deciding =
        pending.deciding().listen([this](const bool &deciding) { showDeciding(deciding); });
    // Sets the buttons up for the first time from the present value, so a card built while a
    // decision is running starts with both disabled.
    showDeciding(pending.deciding().value());
}

void StockPendingReviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VornaTheme::of(this).accentTint);
    painter.drawRoundedRect(QRectF(rect()), kStockCardRadius, kStockCardRadius);
}

// Passes each button its whole set of arguments every time, because a field left out of the braces
// falls back to its default: a call with only .disabled would lose the label and the action.
void StockPendingReviewCard::showDeciding(bool deciding)
{
    // The ground names the same tint that paintEvent() paints behind this button, so the two have
    // to change together.
    m_decline->setArgs({.labelKey = &l10n::stockDeclineBtn,
                        .variant = CusButtonVariant::secondary,
                        .outlined = true,
                        .disabled = deciding,
                        .onPressed = [this] { m_onDecide(false); },
                        .textColor = ColorRole::danger,
                        .borderColor = ColorRole::danger,
                        .ground = ColorRole::accentTint});
    m_approve->setArgs({.labelKey = &l10n::stockApproveBtn,
                        .disabled = deciding,
                        .onPressed = [this] { m_onDecide(true); }});
}

}  // namespace vorna
