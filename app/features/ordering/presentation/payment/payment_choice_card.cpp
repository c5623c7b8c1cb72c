/*
 * Shows one payment option as a card that swaps between two ready-made mark glyphs. A tap runs the
 * onTap callback and the card does not select itself here; its owner answers by calling
 * setSelected, the one place that writes m_selected. From there the new state reaches the glyphs,
 * the border drawn by paintEvent and the accessibility announcement.
 */
#include "payment_choice_card.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kChoiceBorderWidth = 1.5;

}  // namespace

PaymentChoiceCard::PaymentChoiceCard(Kind kind, VornaIcon icon, std::function<void()> onTap,
                                     QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_kind(kind)
    , m_title(new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}))
    , m_subtitle(
          new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
    , m_on(new KitGlyph({.name = kind == Kind::method ? QStringLiteral("check_circle")
                                                      : QStringLiteral("check_box")},
                        IconSize::s22, ColorRole::primaryOnSurface))
    , m_off(new KitGlyph({.name = kind == Kind::method ? QStringLiteral("radio_button_unchecked")
                                                       : QStringLiteral("check_box_outline_blank")},
                         IconSize::s22, ColorRole::textSecondary))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s16, Spacing::s14, Spacing::s16, Spacing::s14);
    row->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The check box makes no use of icon, so its caller can pass an empty one. Both marks are in
    // the row, but one is hidden, so they take turns in what looks like a single slot.
    if (kind == Kind::checkBox) {
        row->addWidget(m_on, 0, Qt::AlignVCenter);
        row->addWidget(m_off, 0, Qt::AlignVCenter);
        row->addLayout(texts, 1);
    } else {
        row->addWidget(new KitGlyph(icon, IconSize::s24, ColorRole::primaryOnSurface), 0,
                       Qt::AlignVCenter);
        row->addLayout(texts, 1);
        row->addWidget(m_on, 0, Qt::AlignVCenter);
        row->addWidget(m_off, 0, Qt::AlignVCenter);
    }
    // m_selected is already false, so this announces nothing; it hides m_on, without which both
    // marks would show until the first change.
    setSelected(false);
}

void PaymentChoiceCard::setTexts(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

QString PaymentChoiceCard::title() const
{
    return m_title->text();
}

void PaymentChoiceCard::setSelected(bool selected)
{
    // Compared before the field is overwritten: an owner may pass the same value on every refresh,
    // and that must not be announced as a change.
    const bool changed = selected != m_selected;
    m_selected = selected;
    m_on->setVisible(selected);
    m_off->setVisible(!selected);
    update();
    if (changed)
        announceCheckedChange();
}

void PaymentChoiceCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &t = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so 1.5 / 2 = 0.75 on each side keeps the whole stroke inside
    // the widget. The inset applies without a border too, so the card keeps its size when
    // selected.
    const qreal inset = kChoiceBorderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(t.surface);
    if (m_kind == Kind::method && m_selected)
        painter.setPen(QPen(PageInk::onCard(t).accentEdge, kChoiceBorderWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, VornaCard::radius, VornaCard::radius);
    paintFocusRing(painter, box, VornaCard::radius);
}

}  // namespace vorna
