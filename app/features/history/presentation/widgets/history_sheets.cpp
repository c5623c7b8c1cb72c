/*
 * Builds the bodies of two bottom sheets, one offering the next statuses of an order and one
 * taking a star rating, plus the painted star input that the second one holds. Both sheets report
 * back through VornaSheet::pop with a string. In the star input, mouse positions go through
 * valueAt and arrow keys add or take a half, and both end in setValue, which rounds, notifies
 * accessibility and repaints. Painting and hit testing use the same step arithmetic, so the two
 * must change together.
 */
#include "history_sheets.h"

#include "history_card_delegate.h"

#include "features/history/data/models/legacy_order.h"

#include "core/text/text_look.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kRatingStar = 40;
constexpr qreal kRatingStarGap = 4;

KitText *sheetTitle(TextKey key)
{
    return new KitText({.key = std::move(key),
                        .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                        .alignment = Qt::AlignHCenter});
}

}  // namespace

// Matches the status word exactly. Any word other than Ordered or Ongoing, finished orders
// included, gets an empty list, which the sheet below takes as nothing to offer.
QStringList allowedNextStatuses(const QString &status)
{
    if (status == legacy_status::kOrdered)
        return {legacy_status::kOngoing, legacy_status::kCancalled};
    if (status == legacy_status::kOngoing)
        return {legacy_status::kCompleted, legacy_status::kCancalled};
    return {};
}

ChangeOrderStatusBottomSheet::ChangeOrderStatusBottomSheet(const QString &status,
                                                           QWidget *parent)
    : VornaSheetBody({.spacing = Spacing::s12}, parent)
{
    column()->addWidget(sheetTitle(&l10n::changeOrderStatus1));
    column()->addWidget(new KitDivider);
    const QStringList next = allowedNextStatuses(status);
    if (next.isEmpty()) {
        column()->addWidget(new KitText({.key = &l10n::status,
                                         .style = TextLook{TextStyleName::smMedium,
                                                           ColorRole::textSecondary},
                                         .alignment = Qt::AlignHCenter}));
        return;
    }
    for (int i = 0; i < next.size(); ++i) {
        // A copy for this round of the loop: both lambdas below capture it by value, because they
        // run after the constructor has returned.
        const QString word = next[i];
        column()->addWidget(new CusButton(
            {.labelKey = [word](const QWidget *c) -> QString {
                 return HistoryCardDelegate::statusLabel(c, word);
             },
             .variant = CusButtonVariant::secondary,
             .onPressed = [this, word] { VornaSheet::pop(this, word); }}));
        if (i + 1 < next.size())
            column()->addWidget(new KitDivider);
    }
}

StarRatingInput::StarRatingInput(QWidget *parent)
    : KitWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set here because m_value already starts at 0, so setValue(0) would return early and leave
    // the name empty.
    setAccessibleName(QStringLiteral("0"));
}

void StarRatingInput::setValue(double value)
{
    // Zero or less clears the rating; anything else snaps to the nearest half within 1 to 5. So
    // 3.3 doubles to 6.6, rounds to 7 and gives 3.5, while 0.2 rounds to 0 and is raised to 1.
    value = value <= 0 ? 0 : qBound(1.0, std::round(value * 2) / 2, 5.0);
    // A drag calls this for each move, so an unchanged half step ends here without an
    // accessibility event or a repaint.
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleName(QString::number(m_value, 'f', 1));
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
    update();
}

qreal StarRatingInput::starSize() const
{
    return kRatingStar;
}

QSize StarRatingInput::sizeHint() const
{
    const qreal step = starSize() + 2 * kRatingStarGap;
    return QSize(int(std::ceil(step * 5)), int(std::ceil(starSize() + 2 * kRatingStarGap)));
}

double StarRatingInput::valueAt(qreal x) const
{
    const qreal step = starSize() + 2 * kRatingStarGap;
    // With a step of 48, x = 100 lands in star 2 with within = 0, the left half, and gives 2.5.
    // The clamp lets a drag past either edge keep the first or last star, and the lower bound
    // below turns the first star's left half into 1.
    const int star = qBound(0, int(x / step), 4);
    const qreal within = x - star * step - kRatingStarGap;
    return qMax(1.0, star + (within < starSize() / 2 ? 0.5 : 1.0));
}

void StarRatingInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    const qreal step = starSize() + 2 * kRatingStarGap;
    for (int i = 0; i < 5; ++i) {
        // The share of star i that is filled: a value of 3.5 gives 1 for i = 2, 0.5 for i = 3, and
        // -0.5 clamped to 0 for i = 4.
        const double fill = qBound(0.0, m_value - i, 1.0);
        const VornaIcon icon{fill >= 1   ? QStringLiteral("star")
                             : fill > 0 ? QStringLiteral("star_half")
                                        : QStringLiteral("star_border")};
        paintVornaIcon(painter,
                       QRectF(i * step + kRatingStarGap, kRatingStarGap, starSize(), starSize()),
                       icon, starSize(), KitInk::accentEdge(theme));
    }
    if (hasFocus()) {
        painter.setPen(QPen(theme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void StarRatingInput::mousePressEvent(QMouseEvent *event)
{
    setValue(valueAt(event->position().x()));
}

void StarRatingInput::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        setValue(valueAt(event->position().x()));
}

void StarRatingInput::keyPressEvent(QKeyEvent *event)
{
    // From an unset 0, an arrow in either direction gives 1, and stepping down stops there, so the
    // keys cannot return to unset.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        setValue(qMax(1.0, m_value + 0.5));
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        setValue(qMax(1.0, m_value - 0.5));
    else
        KitWidget::keyPressEvent(event);
}

void StarRatingInput::focusInEvent(QFocusEvent *event)
{
    KitWidget::focusInEvent(event);
    update();
}

void StarRatingInput::focusOutEvent(QFocusEvent *event)
{
    KitWidget::focusOutEvent(event);
    update();
}

RatingBottomSheet::RatingBottomSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_stars(new StarRatingInput)
{
    column()->addWidget(sheetTitle(&l10n::howWasYourDelivery));
    column()->addWidget(m_stars, 0, Qt::AlignHCenter);
    followLanguage(m_stars, [stars = m_stars] {
        stars->setAccessibleDescription(l10n::howWasYourDelivery(stars));
    });
    auto *ok = new CusButton({.labelKey = &l10n::ok, .onPressed = [this] {
                                  // Read when OK is pressed, not when the sheet is built. Unset is
                                  // sent as plain "0", without the decimal that a chosen rating
                                  // carries.
                                  const double value = m_stars->value();
                                  VornaSheet::pop(this, value <= 0
                                                            ? QStringLiteral("0")
                                                            : QString::number(value, 'f', 1));
                              }});
    followLanguage(ok, [ok] { ok->setToolTip(l10n::ratingHint(ok)); });
    actions()->addWidget(ok);
}

}  // namespace vorna
