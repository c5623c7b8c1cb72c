/*
 * Lays out the easy order's quote and keeps its labels in the current language. The same class
 * serves as the loading placeholder: a skeleton stops building after the first card, so the
 * widgets of the later rows stay null and the setters test for them. The owner pushes values in
 * through the setters, and presses go out through the two callbacks. The last redemption is kept,
 * so its hint can be written again after a language change.
 */
#include "easy_order_quote_view.h"

#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEasyQuotePadding = Spacing::s16;
constexpr int kEasyUpdatingFlame = 14;

// The style is passed as a function of the theme and not as a fixed value, so the label can work
// it out from the theme it is given.
KitText *easyText(std::function<TextStyle(const VornaTheme &)> style)
{
    return new KitText({.style = std::move(style)});
}

// The text has stretch 1 and takes the width the leading widget leaves. Top alignment keeps the
// icon beside the first line when the text wraps. The row has no parent until the caller adds it
// to a layout.
QWidget *easyRow(QWidget *leading, QWidget *text)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::s8);
    line->addWidget(leading, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return row;
}

}  // namespace

EasyOrderQuoteView::EasyOrderQuoteView(bool skeleton, std::function<void(bool)> onRedeem,
                                       std::function<void()> onSomeoneElse, QWidget *parent)
    : QWidget(parent)
    , m_skeleton(skeleton)
    , m_dealer(easyText(TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}))
    , m_kind(easyText(TextLook{TextStyleName::smRegular, ColorRole::textSecondary}))
    , m_brand(easyText(TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}))
    , m_total(
          easyText([](const VornaTheme &t) { return withTabularNums(xlSemibold(t.textPrimary)); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kEasyQuotePadding, kEasyQuotePadding, kEasyQuotePadding,
                               kEasyQuotePadding);
    // Tabular figures in the total give every digit the same width, so a new price of equal length
    // does not shift.
    column->setSpacing(Spacing::s12);
    auto *card = new VornaCard(VornaCard::Direction::column, kEasyQuotePadding);
    card->boxLayout()->setSpacing(Spacing::s6);
    card->addWidget(m_dealer);
    card->addWidget(m_kind);
    card->addWidget(m_brand);
    card->addWidget(m_total);
    column->addWidget(card);
    // The bullets and the zero total only hold the space of real values. The return leaves the two
    // callbacks unused, as a skeleton has no switch or button.
    if (skeleton) {
        m_dealer->setText(QString(14, QChar(0x2022)));
        m_brand->setText(QString(8, QChar(0x2022)));
        m_total->setText(QStringLiteral("Rs 0000"));
        column->addStretch(1);
        readTexts();
        return;
    }

    m_updating = easyText(TextLook{TextStyleName::xsRegular, ColorRole::textSecondary});
    m_updatingRow = easyRow(new IgnitingFlame(kEasyUpdatingFlame), m_updating);
    // Hidden explicitly, or it would appear together with the card; setUpdating shows it.
    m_updatingRow->hide();
    card->addWidget(m_updatingRow);

    m_redeemCard = new VornaCard(VornaCard::Direction::row, kEasyQuotePadding);
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(Spacing::s4);
    m_redeemTitle = easyText(TextLook{TextStyleName::smSemibold, ColorRole::textPrimary});
    m_redeemHint = easyText(TextLook{TextStyleName::xsRegular, ColorRole::textSecondary});
    textColumn->addWidget(m_redeemTitle);
    textColumn->addWidget(m_redeemHint);
    m_redeemSwitch = new CusAdaptiveSwitch(false, std::move(onRedeem), true);
    m_redeemCard->addWidget(texts, 1);
    m_redeemCard->addWidget(m_redeemSwitch);
    // Stays hidden until setRedemption receives a value, which the page has only after the loyalty
    // summary has loaded.
    m_redeemCard->hide();
    column->addWidget(m_redeemCard);

    m_delivery = easyText(TextLook{TextStyleName::smRegular, ColorRole::textPrimary});
    m_deliveryRow = easyRow(new KitGlyph({.name = QStringLiteral("location_on")}, IconSize::s20,
                                         ColorRole::primaryOnSurface),
                            m_delivery);
    column->addWidget(m_deliveryRow);
    m_someoneElse = new VornaTextButton(QString(), std::move(onSomeoneElse));
    column->addWidget(m_someoneElse, 0, Qt::AlignLeft);
    column->addStretch(1);
    readTexts();
}

void EasyOrderQuoteView::readTexts()
{
    m_kind->setText(l10n::lineRefillExchange(this));
    if (m_skeleton)
        return;
    m_updating->setText(l10n::updatingPrice(this));
    m_redeemTitle->setText(l10n::redeemPointsToggle(this));
    m_redeemSwitch->setAccessibleName(l10n::redeemPointsToggle(this));
    m_someoneElse->setLabel(l10n::orderForSomeoneElse(this));
    // The hint contains numbers, so it is rebuilt from the stored redemption. With none stored the
    // card simply stays hidden.
    setRedemption(m_redemption);
}

void EasyOrderQuoteView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void EasyOrderQuoteView::setQuote(const QString &dealer, const QString &brand, const QString &total)
{
    m_dealer->setText(dealer);
    // An empty dealer name hides its label, so the card shows no blank line above the exchange
    // text.
    m_dealer->setVisible(!dealer.isEmpty());
    m_brand->setText(brand);
    m_total->setText(total);
}

void EasyOrderQuoteView::setUpdating(bool updating)
{
    if (m_updatingRow)
        m_updatingRow->setVisible(updating);
}

void EasyOrderQuoteView::setRedemption(const std::optional<Redemption> &redemption)
{
    // Stored before the null test and the early return, so readTexts later repeats the latest
    // value, including none.
    m_redemption = redemption;
    if (!m_redeemCard)
        return;
    m_redeemCard->setVisible(redemption.has_value());
    if (!redemption)
        return;
    m_redeemHint->setText(
        l10n::redeemPointsToggleHint(this, redemption->balance, redemption->required));
    m_redeemSwitch->setValue(redemption->on);
    m_redeemSwitch->setDisabled(!redemption->enabled);
}

void EasyOrderQuoteView::setDelivery(const QString &text)
{
    if (m_delivery)
        m_delivery->setText(text);
}

// isVisibleTo(this) tells whether a label would show if this view were shown. The list is
// therefore right even while the view sits on a stack page that is not selected; isVisible would
// then give nothing.
QStringList EasyOrderQuoteView::texts() const
{
    QStringList shown;
    for (const KitText *text : findChildren<KitText *>()) {
        if (text->isVisibleTo(this) && !text->text().isEmpty())
            shown.push_back(text->text());
    }
    return shown;
}

bool EasyOrderQuoteView::showsUpdating() const
{
    return m_updatingRow && m_updatingRow->isVisibleTo(this);
}

// Defined here because turning a VornaCard pointer into a QWidget pointer needs the full class,
// which the header only forward-declares.
QWidget *EasyOrderQuoteView::redeemCard() const
{
    return m_redeemCard;
}

}  // namespace vorna
