/*
 * Shows one legal document as a card and forwards presses on its two buttons. The document is
 * fixed when the card is made; only the busy flag, the language and the appearance change later.
 * readTexts() sets all the texts and button arguments and ends in readDocument(), which handles
 * the two date rows. An appearance change repeats only the date rows and the head's placement.
 * Reading opens the detail page through the navigator, while accepting is left to the callback the
 * card was given.
 */
#include "legal_document_card.h"

#include "legal_status_pill.h"

#include "features/legal/presentation/legal_document_detail_page.h"
#include "features/legal/presentation/legal_role_label.h"

#include "core/bloc/owner.h"
#include "core/frame/label_value_row.h"
#include "core/frame/vorna_card.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "features/legal/api/legal_routes.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLegalCardPadding = 16;
constexpr int kLegalCardGap = 10;
// The text scale from which the head is stacked, inclusive: 1.5 keeps the row, 1.6 stacks it.
constexpr qreal kLegalCardStackedScale = 1.6;
const QString kLegalNoDate = QStringLiteral("\u2014");

QString legalDate(const std::optional<QDateTime> &instant)
{
    return instant ? formatInKathmandu(*instant, QStringLiteral("yMMMd")) : kLegalNoDate;
}

// The wait is bound to the navigator and not to the card, because a reload of the list can delete
// the card while the detail page is open. The document is taken by value for the same reason.
QCoro::Task<void> openLegalDocument(VornaNavigator *navigator, LegalDocumentModel document)
{
    const Owner owner(navigator);
    QCoro::Task<void> reading = navigator->push(kLegalDocumentDetailRoute, std::move(document));
    co_await owner.call(std::move(reading));
}

}  // namespace

// The pill gets its status once, here, so showing an acceptance takes a new card. m_document is
// declared before m_pill and is therefore filled when isAccepted() is read.
LegalDocumentCard::LegalDocumentCard(LegalDocumentModel document, std::function<void()> onAccept,
                                     bool busy, QWidget *parent)
    : KitWidget(parent)
    , m_document(std::move(document))
    , m_onAccept(std::move(onAccept))
    , m_busy(busy)
    , m_title(new KitText({}, this))
    , m_pill(new LegalStatusPill(m_document.isAccepted(), this))
    , m_role(new KitText({}, this))
    , m_published(new LabelValueRow({}, this))
    , m_acceptedRow(new LabelValueRow({}, this))
    , m_read(new CusButton({}, this))
    , m_accept(new CusButton({}, this))
{
    auto *card = new VornaCard(VornaCard::Direction::column, kLegalCardPadding);
    card->boxLayout()->setSpacing(kLegalCardGap);
    auto *head = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept for placeHead(), which the constructor calls below and which needs the pill to be in
    // this layout already.
    m_head = head;
    head->setSpacing(kLegalCardGap);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_role->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    head->addWidget(m_title, 1);
    head->addWidget(m_pill, 0, Qt::AlignTop);
    card->boxLayout()->addLayout(head);
    card->addWidget(m_role);
    card->addWidget(m_published);
    card->addWidget(m_acceptedRow);
    card->boxLayout()->addWidget(m_read, 0, Qt::AlignLeft);
    card->addWidget(m_accept);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Focus goes from the read link to the accept button; the list continues from there to the
    // next card.
    setTabOrder(m_read, m_accept);
    placeHead();
    readTexts();
}

// An accepted document's button ignores the flag, since readTexts() then passes no busy argument.
void LegalDocumentCard::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    readTexts();
}

QString LegalDocumentCard::languageCode() const
{
    const AppLocalizations *localizations = AppLocalizations::of(this);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

void LegalDocumentCard::readTexts()
{
    const bool accepted = m_document.isAccepted();
    m_title->setArgs({.text = m_document.titleFor(languageCode()),
                      .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    m_role->setArgs({.text = l10n::legalForRoleLbl(this, legalRoleLabel(this, m_document.role)),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}});
    m_read->setArgs({.label = l10n::legalReadFullBtn(this),
                     .variant = CusButtonVariant::link,
                     .onPressed = [this] { openDetail(); }});
    // The accepted button gets no press handler at all, besides being disabled.
    if (accepted) {
        m_accept->setArgs({.label = l10n::legalAcceptedBtn(this), .disabled = true});
    } else {
        // The handler reads m_busy at the time of the press, so a second press during a running
        // acceptance does nothing.
        m_accept->setArgs(
            {.label = l10n::legalAcceptBtn(this), .busy = m_busy, .onPressed = [this] {
                 if (m_onAccept && !m_busy)
                     m_onAccept();
             }});
    }
    // The label wraps at large text: the button takes the height it needs for its width.
    m_accept->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    readDocument();
}

void LegalDocumentCard::readDocument()
{
    const bool accepted = m_document.isAccepted();
    m_published->labelLabel()->setText(l10n::adminTierPublished(this));
    m_published->valueLabel()->setText(legalDate(m_document.publishedAt));
    // The label and colour follow isAccepted() and the value follows acceptedAt: a pending
    // document without that date shows the "not accepted" label and a dash in the danger colour.
    m_acceptedRow->labelLabel()->setText(accepted ? l10n::legalAcceptedOnLbl(this)
                                                  : l10n::legalNotAcceptedLbl(this));
    m_acceptedRow->valueLabel()->setText(legalDate(m_document.acceptedAt));
    // These styles hold colours already taken from the theme, so they go stale when it changes and
    // must be set again. The title and role name their colours by role instead.
    const VornaTheme &look = theme();
    const TextStyle label = smRegular(look.textSecondary);
    const TextStyle value = withTabularNums(smMedium(look.textPrimary));
    m_published->setStyles(label, value);
    m_acceptedRow->setStyles(label, accepted ? value : withTabularNums(smMedium(look.danger)));
}

// Without a navigator above the card the link does nothing.
void LegalDocumentCard::openDetail()
{
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        launch(openLegalDocument(navigator, m_document));
}

void LegalDocumentCard::appearanceChanged()
{
    KitWidget::appearanceChanged();
    placeHead();
    readDocument();
}

void LegalDocumentCard::placeHead()
{
    // Large text leaves the title too little room beside the pill: the pill goes above it.
    const bool stacked = textScale() >= kLegalCardStackedScale;
    // The title was added first and the pill second, so reversing the direction puts the pill on
    // top without rebuilding the layout.
    m_head->setDirection(stacked ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    // Stacked, the fixed-size pill must be held to the left edge; in the row it stays level with
    // the title's first line.
    m_head->setAlignment(m_pill, stacked ? Qt::AlignLeft : Qt::AlignTop);
}

void LegalDocumentCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
