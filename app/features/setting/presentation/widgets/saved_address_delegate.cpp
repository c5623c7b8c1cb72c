/*
 * Lays out and paints the cards of the saved-address list, and reports which part of a card was
 * chosen. measure() computes the geometry once per layout and stores it with the click boxes.
 * paintCard() then draws from that same geometry, so what is seen and what is clicked stay
 * aligned. Clicks come back through the action callback set in the constructor, while Space is
 * handled in editorEvent(). Changes to text sizes or gaps belong in geometry(), which both sides
 * share.
 */
#include "saved_address_delegate.h"

#include "features/setting/presentation/address_label_display.h"

#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/kit_switch.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kCardPadding = 14;
// The gap below a card is part of its row, so it is added in measure() and taken off again when
// the card is drawn.
constexpr int kCardGap = 12;
constexpr qreal kCardRadius = 14;
constexpr int kPinSide = 24;
constexpr int kRowGap = 10;
constexpr QSize kSwitchTrack{44, 26};
constexpr int kSummaryLines = 2;

TextStyle labelStyle(const VornaTheme &theme)
{
    return mdSemibold(theme.textPrimary);
}
TextStyle summaryStyle(const VornaTheme &theme)
{
    return smRegular(theme.textSecondary);
}
TextStyle actionStyle(const QColor &color)
{
    return smMedium(color);
}

int lineHeight(const TextStyle &style, qreal scale)
{
    // Rounded up so that a fractional height does not cut the text: 20.3 becomes 21.
    return qCeil(style.lineHeight(scale));
}

}  // namespace

// Falls back to the raw coordinates when the cleaned place is empty, and skips empty street parts
// so no stray separators appear. Place "Thamel", street "Main St", no building and floor "2" give
// "Thamel — Main St, 2".
QString savedAddressSummary(const SavedAddressModel &address)
{
    QString place = cleanLocationLabel(address.location);
    if (place.isEmpty())
        place = address.locationRaw.trimmed();
    QStringList street;
    for (const QString &part :
         {address.addressStreet, address.addressBuilding, address.addressFloor}) {
        if (!part.isEmpty())
            street << part;
    }
    QStringList parts;
    if (!place.isEmpty())
        parts << place;
    if (!street.isEmpty())
        parts << street.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(" — "));
}

// Carries the geometry from measure() to paintCard(), which casts the base layout back to this
// type.
struct SavedAddressDelegate::AddressLayout final : CardListDelegate::Layout
{
    Geometry geometry;
};

SavedAddressDelegate::SavedAddressDelegate(const QWidget *context, OnPart onPart,
                                           QAbstractItemView *view)
    : CardListDelegate(view, [context] { return MediaSettings::of(context).textScale; })
    , m_context(context)
    , m_onPart(std::move(onPart))
{
    // The base class reports actions as plain ints. They are the Part values that measure() stored
    // in the hits, so the cast back is exact.
    setOnAction([this](int row, int part) {
        if (m_onPart)
            m_onPart(row, static_cast<Part>(part));
    });
}

SavedAddressDelegate::~SavedAddressDelegate() = default;

// Gives the height the summary takes, at most two lines, or 0 for an empty one so that geometry()
// also drops the gap above it.
int SavedAddressDelegate::summaryHeight(const QString &summary, int width, qreal scale) const
{
    if (summary.isEmpty())
        return 0;
    const QFontMetrics metrics(summaryStyle(VornaTheme::of(m_context)).font(scale));
    // The 10000 px height leaves the wrapped text room to grow, and the width is held at 1 or more
    // for very narrow views.
    const QRect bound = metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000),
                                             Qt::TextWordWrap | Qt::TextWrapAnywhere, summary);
    const int line = metrics.lineSpacing();
    // Rounds up to whole lines before the limit: with 20 px lines a bound of 55 counts as 3, is
    // clamped to 2 and gives 40.
    const int lines = std::clamp((bound.height() + line - 1) / line, 1, kSummaryLines);
    return lines * line;
}

// Stacks the three parts from the top down; only the card's bottom depends on the height of rect.
// At width 400 with a 24 px label, a 40 px summary and 26 px rows, edit takes y 14 to 81, toggle
// 103 to 128 and remove 139 to 164. QRect::bottom() is the last row inside the box, hence the + 1
// before each gap.
SavedAddressDelegate::Geometry
SavedAddressDelegate::geometry(const QRect &rect, const SavedAddressRow &row, qreal scale) const
{
    const VornaTheme &theme = VornaTheme::of(m_context);
    Geometry g;
    g.card = rect.adjusted(0, 0, 0, -kCardGap);
    const QRect inner = g.card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    const int textWidth = inner.width() - kPinSide - kRowGap;
    const int label = lineHeight(labelStyle(theme), scale);
    const int summary = summaryHeight(savedAddressSummary(row.address), textWidth, scale);
    // The part is at least as high as the pin, even with a small label and no summary.
    const int top = std::max(kPinSide, label + (summary ? 4 + summary : 0));
    g.edit = QRect(inner.left(), inner.top(), inner.width(), top);
    const int action = std::max(kSwitchTrack.height(), lineHeight(actionStyle({}), scale));
    // Leaves a gap, the 1 px divider and another gap. paintCard() draws the line at edit.bottom()
    // + 1 + kRowGap, so the two formulas must change together.
    g.toggle = QRect(inner.left(), g.edit.bottom() + 1 + 2 * kRowGap + 1, inner.width(), action);
    g.remove = QRect(inner.left(), g.toggle.bottom() + 1 + kRowGap, inner.width(), action);
    return g;
}

std::shared_ptr<const CardListDelegate::Layout>
SavedAddressDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_unique<AddressLayout>();
    const SavedAddressRow *row = RowListModel<SavedAddressRow>::rowAt(index);
    // An index without a row gets a layout with no height or click boxes set here.
    if (!row)
        return layout;
    // The card takes the view's whole width.
    const Geometry &g = layout->geometry = geometry(QRect(0, 0, width, 10000), *row, scale);
    // Continues the example in geometry(): 164 + 1 + 14 + 12 = 191 px for the row.
    layout->height = g.remove.bottom() + 1 + kCardPadding + kCardGap;
    // The boxes count from the row's top left corner, as the painting does. The edit box spans the
    // full inner width, so a tap on the pin edits too.
    layout->hits = {
        {.box = g.edit, .action = int(Part::edit), .name = l10n::editLabel(m_context)},
        {.box = g.toggle, .action = int(Part::setDefault), .name = l10n::setDefault(m_context)},
        {.box = g.remove, .action = int(Part::remove), .name = l10n::revokeStaffAction(m_context)},
    };
    return layout;
}

void SavedAddressDelegate::paintCard(QPainter &painting, const QStyleOptionViewItem &option,
                                     const QModelIndex &index, const Layout &layout,
                                     qreal scale) const
{
    const SavedAddressRow *row = RowListModel<SavedAddressRow>::rowAt(index);
    if (!row)
        return;
    QPainter *painter = &painting;
    const VornaTheme &theme = VornaTheme::of(m_context);
    // The geometry for a card of the row's height (the painter's origin is its top left).
    Geometry g = static_cast<const AddressLayout &>(layout).geometry;
    // measure() worked with a card 10000 px high, so its bottom is set here from the real row: a
    // height of 191 puts it at 178, with 12 px of gap below.
    g.card.setBottom(option.rect.height() - 1 - kCardGap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    painter->setPen(QPen(theme.border, 1));
    painter->setBrush(theme.surface);
    painter->drawRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius,
                             kCardRadius);
    // Drawn over the border and before the contents, so a focused card keeps the same layout.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(readableOn(theme.primary, theme.surfaceMuted, theme.markContrast), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(g.card).adjusted(1, 1, -1, -1), kCardRadius, kCardRadius);
    }

    // The label and summary beside the pin.
    const QColor brand = readableOn(theme.primaryOnSurface, theme.surface, theme.textContrast);
    paintVornaIcon(*painter, QRectF(g.edit.left(), g.edit.top(), kPinSide, kPinSide),
                   {.name = QStringLiteral("location_on")}, kPinSide, brand);
    const QRect text = g.edit.adjusted(kPinSide + kRowGap, 0, 0, 0);
    const TextStyle label = labelStyle(theme);
    painter->setFont(label.font(scale));
    painter->setPen(label.color);
    const int labelHeight = lineHeight(label, scale);
    painter->drawText(QRect(text.left(), text.top(), text.width(), labelHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(painter->font())
                          .elidedText(addressLabelDisplay(m_context, row->address.label),
                                      Qt::ElideRight, text.width()));
    const QString summary = savedAddressSummary(row->address);
    if (!summary.isEmpty()) {
        const TextStyle style = summaryStyle(theme);
        const QFont font = style.font(scale);
        painter->setFont(font);
        painter->setPen(style.color);
        // At most two lines, the second cut with an ellipsis.
        const QFontMetrics metrics(font);
        // Hides the parameter of the same name for the rest of this block; the card's geometry was
        // already copied to g.
        QTextLayout layout(summary, font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        int y = text.top() + labelHeight + 4;
        for (int n = 0; n < kSummaryLines; ++n) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(text.width());
            QString part = summary.mid(line.textStart(), line.textLength());
            // If text remains after the last permitted line, everything from that line's start is
            // elided to the width. With 60 characters and lines of 25, the second line takes
            // characters 25 to 59 and ends in an ellipsis.
            if (n == kSummaryLines - 1 && line.textStart() + line.textLength() < summary.size())
                part =
                    metrics.elidedText(summary.mid(line.textStart()), Qt::ElideRight, text.width());
            painter->drawText(QRect(text.left(), y, text.width(), metrics.lineSpacing()),
                              Qt::AlignLeft | Qt::AlignVCenter, part);
            y += metrics.lineSpacing();
        }
        layout.endLayout();
    }

    // The divider, the default row and the removal.
    const int dividerY = g.edit.bottom() + 1 + kRowGap;
    painter->setPen(QPen(theme.divider, 1));
    painter->drawLine(g.card.left() + kCardPadding, dividerY, g.card.right() - kCardPadding,
                      dividerY);

    const TextStyle defaultText =
        actionStyle(row->isDefault ? PageInk::onCard(theme).accentText : theme.textMuted);
    painter->setFont(defaultText.font(scale));
    painter->setPen(defaultText.color);
    // Stops 54 px short of the right edge, the switch's 44 plus a gap of 10.
    painter->drawText(g.toggle.adjusted(0, 0, -(kSwitchTrack.width() + kRowGap), 0),
                      Qt::AlignLeft | Qt::AlignVCenter, l10n::setDefault(m_context));
    // The switch is only painted here, and the whole toggle row is its click box. right() + 1 is
    // the true right edge of an integer rectangle.
    const QRectF track(g.toggle.right() + 1 - kSwitchTrack.width(),
                       g.toggle.center().y() - kSwitchTrack.height() / 2.0, kSwitchTrack.width(),
                       kSwitchTrack.height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(row->isDefault ? KitSwitch::onTrackColor(theme) : theme.borderStrong);
    painter->drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The thumb is 20 px in a 26 px track, 3 px from the edge: it covers x 3 to 23 when off and 21
    // to 41 when on.
    const qreal thumb = track.height() - 6;
    const qreal thumbX = row->isDefault ? track.right() - 3 - thumb : track.left() + 3;
    painter->setBrush(Qt::white);
    painter->drawEllipse(QRectF(thumbX, track.top() + 3, thumb, thumb));

    const QColor danger = readableOn(theme.danger, theme.surface, theme.textContrast);
    paintVornaIcon(*painter, QRectF(g.remove.left(), g.remove.top(), 20, g.remove.height()),
                   {.name = QStringLiteral("delete_outline")}, 20, danger);
    const TextStyle removeText = actionStyle(danger);
    painter->setFont(removeText.font(scale));
    painter->setPen(removeText.color);
    // Starts after the 20 px icon and 8 px of space.
    painter->drawText(g.remove.adjusted(28, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      l10n::revokeStaffAction(m_context));
    painter->restore();
}

bool SavedAddressDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Space makes the address the default (the page takes Enter and Delete).
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // Returning false leaves the key unhandled when there is no row or no listener.
        if (!RowListModel<SavedAddressRow>::rowAt(index) || !m_onPart)
            return false;
        // Calls the same callback that a click on the toggle box ends in, so the page needs one
        // handler for both.
        m_onPart(index.row(), Part::setDefault);
        return true;
    }
    return CardListDelegate::editorEvent(event, model, option, index);
}

}  // namespace vorna
