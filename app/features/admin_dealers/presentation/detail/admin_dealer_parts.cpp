/*
 * Supplies the building blocks of a merchant's page: bordered panels, the status pill, the setup
 * checklist and the cards and rows for single facts. The pieces copy what they show when they are
 * built, so a changed record needs new ones. Editing is left to the caller through callbacks: an
 * empty callback leaves out the edit button, which is how a read-only page is made from the same
 * functions. Those functions return widgets without a parent, so the caller must put them in a
 * layout or otherwise own them. Colours are resolved from the theme at painting or styling time,
 * not stored.
 */
#include "admin_dealer_parts.h"

#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/setup_step_row.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kDealerPanelRadius = 14;

// For interface words, given as a key that is read with a widget for its language. Text out of the
// record goes through partPlain instead.
KitText *partText(TextKey key, TextStyleName type, ColorRole color, int maxLines = 0)
{
    return new KitText({.key = std::move(key), .style = TextLook{type, color}, .maxLines = maxLines});
}

KitText *partPlain(const QString &text, TextStyleName type, ColorRole color, int maxLines = 0)
{
    return new KitText({.text = text, .style = TextLook{type, color}, .maxLines = maxLines});
}

// out is optional and is written only when a button is made. Cards without an edit callback never
// get here, so the caller's pointer keeps its old value and should be null beforehand.
VornaTextButton *editButton(TextKey label, std::function<void()> onEdit, VornaTextButton **out)
{
    auto *button = new VornaTextButton(std::move(label), std::move(onEdit));
    if (out)
        *out = button;
    return button;
}

}  // namespace

// Passing this to the layout installs it on the panel; callers add their content through column()
// and get the padding and spacing set here.
DealerPanel::DealerPanel(ColorRole fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    m_column->setSpacing(Spacing::s8);
}

void DealerPanel::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline follows the fill: a surface panel gets the ordinary border, any other fill the
    // danger colour, as on the owner card when there is no owner.
    painter.setPen(QPen(m_fill == ColorRole::surface ? theme.border : theme.danger, 1));
    painter.setBrush(resolveColor(m_fill, theme));
    // A pen 1 wide is centred on the path, so the path is drawn in by half a pixel. For a panel of
    // 100 by 40 it runs from 0.5 to 99.5 and 0.5 to 39.5, and the whole stroke stays inside the
    // widget; without the inset its outer half would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDealerPanelRadius,
                            kDealerPanelRadius);
}

DealerStatusChip::DealerStatusChip(QString status, bool active, QWidget *parent)
    : QWidget(parent)
    , m_active(active)
{
    // The style is a function of the theme, so the ink is worked out against the chip's own tint
    // instead of being a fixed role. It reads m_active through this, which is why m_active is set
    // before the label is made.
    m_label = new KitText({.text = std::move(status), .style = [this](const VornaTheme &theme) {
                               const QColor ink = m_active ? theme.primary : theme.danger;
                               return xsSemibold(readableOn(ink, fillColor(), theme.textContrast));
                           }});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s8, Spacing::s2, Spacing::s8, Spacing::s2);
    row->addWidget(m_label);
    // The chip may shrink but not grow wider than its content, so a wide row does not stretch the
    // pill.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Shared by the label's ink and paintEvent(), so the contrast is always measured against the fill
// that is really painted.
QColor DealerStatusChip::fillColor() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    return m_active ? theme.primaryTint : theme.dangerTint;
}

void DealerStatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    // Half the height as radius makes the ends full half circles: a chip 24 high gets a radius of
    // 12.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

QString merchantStepHint(const QWidget *context)
{
    if (isNepali(context))
        return QStringLiteral("प्रायः मर्चेन्टको काम। उहाँको सट्टा गर्न थिच्नुहोस्।");
    return QStringLiteral("Usually the merchant's. Tap to do it for them.");
}

// The step list, the counts and the hints are fixed when the card is built. onStep receives the
// key of the tapped step, and the card itself opens nothing.
DealerSetupCard::DealerSetupCard(const DealerReadiness &readiness, qint64 waitingCustomers,
                                 std::function<void(const QString &)> onStep, QWidget *parent)
    : QWidget(parent)
{
    auto *panel = new DealerPanel;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::s8);
    head->addWidget(partText(&l10n::adminSetupTitle, TextStyleName::mdSemibold, ColorRole::textPrimary), 1);
    const int done = readiness.doneCount();
    const int steps = int(readiness.steps.size());
    // The two counts are captured as plain numbers, so the text can be read again later without
    // the readiness record. Three steps done out of five calls setupProgress with 3 and 5.
    m_progress = partText([done, steps](const QWidget *c) { return l10n::setupProgress(c, done, steps); },
                          TextStyleName::smMedium, ColorRole::textSecondary);
    head->addWidget(m_progress);
    panel->column()->addLayout(head);
    for (const ReadinessStep &step : readiness.steps) {
        // Without onStep the row is given an empty callback. Otherwise the key is copied into the
        // lambda, because step refers into the caller's record, which may be gone by the time of a
        // tap.
        std::function<void()> tap;
        if (onStep)
            tap = [onStep, key = step.key] { onStep(key); };
        // Only steps that are normally the merchant's carry a hint. It is a finished string, so
        // its language is the one found at building time, read from the parent when there is one.
        auto *row = new SetupStepRow({.stepKey = step.key,
                                      .done = step.done,
                                      .hint = step.byMerchant ? merchantStepHint(parent ? parent : this) : QString(),
                                      .onTap = std::move(tap)});
        m_rows.push_back(row);
        panel->column()->addWidget(row);
    }
    // With nobody waiting the line is left out altogether, not shown with a zero.
    if (waitingCustomers > 0) {
        auto *line = new QHBoxLayout;
        line->setSpacing(Spacing::s8);
        line->addWidget(new KitGlyph({QStringLiteral("people")}, IconSize::s18, ColorRole::primaryOnSurface),
                        0, Qt::AlignTop);
        // The text function is given an int, so the count is capped before the cast: 3,000,000,000
        // becomes 2,147,483,647 and not a wrapped, possibly negative number.
        const int waiting = int(qMin<qint64>(waitingCustomers, std::numeric_limits<int>::max()));
        m_waiting = partText([waiting](const QWidget *c) { return l10n::adminSetupWaiting(c, waiting); },
                             TextStyleName::smRegular, ColorRole::textSecondary);
        line->addWidget(m_waiting, 1);
        panel->column()->addLayout(line);
    }
}

// A missing owner is treated as an alarm: the panel, the glyph and the text all turn to the danger
// colours, and the button offers to set an owner where it would otherwise offer to change one.
QWidget *dealerOwnerCard(const std::optional<AdminDealerOwner> &owner, std::function<void()> onEdit,
                         VornaTextButton **button)
{
    auto *panel = new DealerPanel(owner ? ColorRole::surface : ColorRole::dangerTint);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s8);
    row->addWidget(new KitGlyph({owner ? QStringLiteral("person") : QStringLiteral("person_off")},
                                IconSize::s20, owner ? ColorRole::primaryOnSurface : ColorRole::danger),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    if (owner) {
        texts->addWidget(partPlain(owner->phone, TextStyleName::mdSemibold, ColorRole::textPrimary));
        // The name is optional; without it the card shows the phone alone and no empty line.
        if (!owner->name.isEmpty())
            texts->addWidget(partPlain(owner->name, TextStyleName::xsRegular, ColorRole::textSecondary));
    } else {
        // The danger ink is adjusted to stay readable on dangerTint, the fill chosen above for a
        // card without an owner; the two must change together.
        texts->addWidget(new KitText({.key = &l10n::adminMerchantNoOwner, .style = [](const VornaTheme &theme) {
                                          return smMedium(readableOn(theme.danger, theme.dangerTint, theme.textContrast));
                                      }}));
    }
    row->addLayout(texts, 1);
    panel->column()->addLayout(row);
    if (onEdit) {
        panel->column()->addWidget(editButton(owner ? TextKey(&l10n::adminMerchantChangeOwnerBtn)
                                                    : TextKey(&l10n::adminMerchantSetOwnerBtn),
                                              std::move(onEdit), button),
                                   0, Qt::AlignRight);
    }
    return panel;
}

QWidget *dealerAddressCard(const AdminDealerAddress &address, std::function<void()> onEdit,
                           VornaTextButton **button)
{
    auto *panel = new DealerPanel;
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s8);
    row->addWidget(new KitGlyph({QStringLiteral("location_on")}, IconSize::s20, ColorRole::primaryOnSurface),
                   0, Qt::AlignTop);
    // Only the customer text decides: a record with a street and a city but blank or all-space
    // text still shows as not set. The trimming is just for this test, and the text is displayed
    // as stored.
    if (address.text.trimmed().isEmpty()) {
        // Label and message are joined inside the key function, so both halves are read in the
        // same language.
        row->addWidget(partText([](const QWidget *c) -> QString {
                                    return l10n::adminDealerAddressTextLbl(c) + QStringLiteral(": ") +
                                           l10n::adminDealerAddressNotSet(c);
                                },
                                TextStyleName::smRegular, ColorRole::textMuted),
                       1);
    } else {
        row->addWidget(partPlain(address.text, TextStyleName::smRegular, ColorRole::textPrimary), 1);
    }
    panel->column()->addLayout(row);
    if (onEdit)
        panel->column()->addWidget(editButton(&l10n::adminDealerEditBtn, std::move(onEdit), button), 0,
                                   Qt::AlignRight);
    return panel;
}

// The label takes all the spare width, which pushes the value to the right edge.
QWidget *dealerInfoRow(TextKey label, TextKey value)
{
    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, Spacing::s4, 0, Spacing::s4);
    row->setSpacing(Spacing::s8);
    row->addWidget(partText(std::move(label), TextStyleName::smRegular, ColorRole::textSecondary), 1);
    row->addWidget(new KitText({.key = std::move(value),
                                .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary},
                                .alignment = Qt::AlignRight}));
    return widget;
}

// Unlike dealerInfoRow, the value has a line of its own under the label, so that a long value does
// not compete with the label and the button for width.
QWidget *dealerEditableRow(TextKey label, TextKey value, std::function<void()> onEdit,
                           VornaTextButton **button)
{
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, Spacing::s4, 0, Spacing::s4);
    column->setSpacing(Spacing::s2);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s8);
    row->addWidget(partText(std::move(label), TextStyleName::smRegular, ColorRole::textSecondary), 1);
    if (onEdit)
        row->addWidget(editButton(&l10n::adminDealerEditBtn, std::move(onEdit), button));
    column->addLayout(row);
    column->addWidget(new KitText({.key = std::move(value),
                                   .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    return widget;
}

KitText *dealerHeading(TextKey text)
{
    return partText(std::move(text), TextStyleName::mdSemibold, ColorRole::textPrimary);
}

QString dealerPrice(double amount)
{
    return QStringLiteral("NPR ") + QLocale::c().toString(amount, 'f', QLocale::FloatingPointShortest);
}

}  // namespace vorna
