/*
 * Builds a pressable card from two icons and two lines of text, and paints the box behind them.
 * The constructor lays out the row with empty texts; readTexts() fills them once there is a
 * parent, and again on reparenting and on a language change. The action itself is handed to the
 * base class.
 */
#include "new_sale_card.h"

#include "kit_glyph.h"
#include "vorna_card.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kNewSaleIconSize = 26;
constexpr int kNewSaleChevronSize = 22;

}  // namespace

NewSaleCard::NewSaleCard(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_title(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_subtitle(
          new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
{
    // Maximum makes the size hint the greatest height, so spare room in a column does not stretch
    // the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s16, Spacing::s14, Spacing::s12, Spacing::s14);
    row->setSpacing(Spacing::s12);
    row->addWidget(new KitGlyph({.name = QStringLiteral("storefront")}, kNewSaleIconSize,
                                ColorRole::primaryOnSurface),
                   0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new KitGlyph({.name = QStringLiteral("chevron_right")}, kNewSaleChevronSize,
                                ColorRole::textTertiary),
                   0, Qt::AlignVCenter);
    // Presses on the texts have to reach the card; the glyphs already let them through.
    for (QWidget *child : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_subtitle)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Events sent while the base class is being constructed do not reach this class's event(), so
    // a parent given here is served directly. Without one the texts wait for ParentChange.
    if (parent)
        readTexts();
}

// Taking the card out of its parent sends ParentChange too, but with no parent; the texts then
// stay as they were.
bool NewSaleCard::event(QEvent *event)
{
    // The texts are read where the card is placed: they need the localizations above it.
    if (event->type() == QEvent::ParentChange && parentWidget())
        readTexts();
    return KitPressable::event(event);
}

void NewSaleCard::readTexts()
{
    m_title->setText(l10n::counterNewSale(this));
    m_subtitle->setText(l10n::counterNewSaleSub(this));
    setAccessibleName(m_title->text());
}

void NewSaleCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitPressable::changeEvent(event);
}

void NewSaleCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path: on a card 300 px wide the box runs from 0.5 to 299.5, so
    // the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme().border, 1));
    painter.setBrush(theme().surface);
    painter.drawRoundedRect(box, VornaCard::radius, VornaCard::radius);
    paintFocusRing(painter, box, VornaCard::radius);
}

}  // namespace vorna
